/*
 * Brings the two data files of the chosen directory into a usable state, asking before it creates
 * a missing file or deletes an invalid one, and supplies the small dialogs for this. The master
 * data step has to run first, because it takes the lock on the directory and the bookings step
 * takes none of its own. A step that gives false leaves either an error code or 0 for its caller.
 */
#include "frame/data_files.h"

#include "frame/startup.h"
#include "platform/terminal/console.h"
#include "store/change_log.h"
#include "store/data_state.h"
#include "store/open_books.h"
#include "ui/prompts.h"
#include "ui/windows.h"

namespace frame {

namespace {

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
    code = store::LockBooks(alreadyLocked);
    if (alreadyLocked) {
        ShowDirectoryInUse();
        // The note has already told the user the reason, so 0 lets the directory dialog simply
        // begin again.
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
    bool yes = ui::ReadYesNo();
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
    ui::WaitForAnyKey();
    ui::CloseWindow();
}

// The window stays open on return; whoever opens it must also end it, as ShowNote does with
// CloseWindow.
void OpenPromptWindow() {
    ui::OpenWindow(8, 2, 72, 9, 0x3E, 0x1E, Text("Buchführung '"_cp) + store::YearText, 0x70);
}

bool AskCreate(std::string_view path) {
    ui::OpenWindow(8, 2, 72, 9, 0x8E, 0x0C, "Fehler", 0xF0);
    platform::Write("\a");
    platform::WriteLn();
    platform::WriteLn();
    platform::WriteLn(Text(" Achtung: Die Datei "_cp) + Text(path));
    platform::Write(" wurde nicht gefunden. Neu anlegen (J/N)? "_cp);
    bool yes = ui::ReadYesNo();
    ui::CloseWindow();
    return yes;
}

bool ProvideMasterDataFile(bool exists, platform::IoResult& code) {
    code = 0;
    if (exists && !TakeDirectoryLock(code)) return false;
    if (!exists) {
        // The question comes before the lock, so a "no" leaves no lock file behind and returns
        // with code still 0.
        if (!AskCreate(store::MasterDataPath) || !TakeDirectoryLock(code)) return false;
        SetDefaultMasterData();
        code = store::CreateMasterDataFile();
        if (code != 0) return false;
        ShowNewMasterDataNote();
    }
    bool readFailed = false;
    platform::IoResult readCode = store::ReadMasterDataFile(readFailed);
    if (readCode == 0) return true;  // stays open
    // Deletion is offered only when reading itself failed; any other failure goes back as its
    // code. After a successful erase the code is 0, so the dialog begins again, and naming the
    // same directory then leads to the offer to create the file.
    if (readFailed && AskDeleteInvalidMasterData()) {
        platform::Close(store::MasterDataFile);
        code = platform::Erase(store::MasterDataFile);
    } else {
        code = readCode;
    }
    return false;
}

bool ProvideBookingsFile(platform::IoResult& code) {
    bool exists = false;
    platform::FileExists(store::BookingsPath, exists, code);
    // Covers two outcomes: a failed check gives false with its code, an existing file gives true
    // without being opened here.
    if (code != 0 || exists) return code == 0;
    if (!AskCreate(store::BookingsPath)) return false;
    code = store::CreateBookingsFile();
    return code == 0;
}

}  // namespace frame
