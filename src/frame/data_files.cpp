#include "frame/data_files.h"

#include "frame/startup.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "store/change_log.h"
#include "store/data_state.h"
#include "ui/windows.h"

namespace frame {

namespace {

// A key as a character; an extended key gives 0 and takes its scan code along.
std::uint8_t ReadKeyCharacter() {
    std::uint8_t ch = platform::ReadKey();
    if (ch == 0) platform::ReadKey();
    return ch;
}

// A file this pass has just created but could not finish is removed again,
// so that the next pass offers to create it anew instead of finding it broken.
void RemoveUnfinished(platform::DosFile& file) {
    platform::Close(file);
    platform::Erase(file);
}

platform::IoResult CreateMasterDataFile() {
    platform::IoResult code = platform::CreateNew(store::MasterDataFile, store::kMasterDataSize);
    if (code != 0) return code;
    SetDefaultMasterData();
    code = platform::WriteRecord(store::MasterDataFile, store::MasterData);
    if (code == 0) code = platform::Commit(store::MasterDataFile);
    if (code == 0) code = platform::Close(store::MasterDataFile);
    if (code != 0) RemoveUnfinished(store::MasterDataFile);
    if (code == 0) store::NoteFileCreated(store::MasterDataPath);
    return code;
}

platform::IoResult CreateBookingsFile() {
    platform::IoResult code = platform::CreateNew(store::BookingsFile, store::kBookingSize);
    if (code != 0) return code;
    code = platform::WriteRecord(store::BookingsFile, &store::BookingBuffer);
    if (code == 0) code = platform::Commit(store::BookingsFile);
    if (code == 0) code = platform::Close(store::BookingsFile);
    if (code != 0) RemoveUnfinished(store::BookingsFile);
    if (code == 0) store::NoteFileCreated(store::BookingsPath);
    return code;
}

void ShowNewMasterDataNote() {
    ShowNote(" Eine leere Stammdatendatei wurde vom Programm erzeugt."_cp,
             " Vor der ersten Buchung müssen Sie erst die Konten anlegen!"_cp);
}

void ShowDirectoryInUse() {
    ShowNote(" Die Buchungsdaten in diesem Verzeichnis werden schon"_cp,
             " von einem anderen Programm bearbeitet!"_cp);
}

// One program per data directory. Taken only where data are about to be read
// or created, so that a directory merely typed gets no lock file.
bool TakeDirectoryLock(platform::IoResult& code) {
    bool alreadyLocked = false;
    code = platform::LockDataDirectory(store::DataDirectory, alreadyLocked);
    if (alreadyLocked) {
        ShowDirectoryInUse();
        code = 0;
        return false;
    }
    return code == 0;
}

bool AskDeleteInvalidMasterData() {
    OpenPromptWindow();
    platform::WriteLn();
    platform::WriteLn();
    platform::Write("\a Stammdaten ungültig! Datei löschen (J/N)? "_cp);
    bool yes = AskYesNo();
    ui::CloseWindow();
    return yes;
}

}  // namespace

void ShowNote(std::string_view first, std::string_view second) {
    OpenPromptWindow();
    platform::WriteLn();
    platform::WriteLn(first);
    platform::WriteLn(second);
    platform::WriteLn();
    platform::Write(" Taste ..."_cp);
    WaitForAnyKey();
    ui::CloseWindow();
}

std::uint8_t ToCapital(std::uint8_t ch) { return ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch; }

void OpenPromptWindow() {
    ui::OpenWindow(8, 2, 72, 9, 0x3E, 0x1E, Text("Buchführung '"_cp) + store::YearText, 0x70);
}

bool AskYesNo() {
    for (;;) {
        std::uint8_t ch = ToCapital(ReadKeyCharacter());
        if (ch == 'J' || ch == 'N') return ch == 'J';
    }
}

void WaitForAnyKey() { ReadKeyCharacter(); }

void FileExists(std::string_view path, bool& exists, platform::IoResult& code) {
    platform::DosFile file;
    platform::Assign(file, path);
    code = platform::Reset(file, 1, platform::OpenMode::ReadWrite);
    exists = code == 0;
    if (exists)
        platform::Close(file);
    else if (code == 2)
        code = 0;
}

bool AskCreate(std::string_view path) {
    ui::OpenWindow(8, 2, 72, 9, 0x8E, 0x0C, "Fehler", 0xF0);
    platform::Write("\a");
    platform::WriteLn();
    platform::WriteLn();
    platform::WriteLn(Text(" Achtung: Die Datei "_cp) + Text(path));
    platform::Write(" wurde nicht gefunden. Neu anlegen (J/N)? "_cp);
    bool yes = AskYesNo();
    ui::CloseWindow();
    return yes;
}

bool ProvideMasterDataFile(bool exists, platform::IoResult& code) {
    code = 0;
    if (exists && !TakeDirectoryLock(code)) return false;
    if (!exists) {
        if (!AskCreate(store::MasterDataPath) || !TakeDirectoryLock(code)) return false;
        code = CreateMasterDataFile();
        if (code != 0) return false;
        ShowNewMasterDataNote();
    }
    code = platform::Reset(store::MasterDataFile, store::kMasterDataSize);
    if (code != 0) return false;
    platform::IoResult readCode = platform::ReadRecord(store::MasterDataFile, store::MasterData);
    if (readCode == 0) return true;  // stays open
    if (AskDeleteInvalidMasterData()) {
        platform::Close(store::MasterDataFile);
        code = platform::Erase(store::MasterDataFile);
    } else {
        code = readCode;
    }
    return false;
}

bool ProvideBookingsFile(platform::IoResult& code) {
    bool exists = false;
    FileExists(store::BookingsPath, exists, code);
    if (code != 0 || exists) return code == 0;
    if (!AskCreate(store::BookingsPath)) return false;
    code = CreateBookingsFile();
    return code == 0;
}

}  // namespace frame
