#include "frame/directory_prompt.h"

#include "frame/data_files.h"
#include "frame/termination.h"
#include "platform/files/paths.h"
#include "platform/system.h"
#include "platform/terminal/console.h"
#include "store/change_log.h"
#include "store/data_state.h"
#include "store/error_box.h"
#include "ui/windows.h"

namespace frame {

namespace {

Text ToCapitals(std::string_view line) {
    Text text(line);
    for (char& ch : text)
        ch = static_cast<char>(platform::ToCapital(static_cast<std::uint8_t>(ch)));
    return text;
}

Text ReadDirectoryEntry() {
    OpenPromptWindow();
    platform::WriteLn();
    platform::WriteLn(" Wo befinden sich die Buchungsdaten?"_cp);
    platform::WriteLn(" RETURN-Taste = aktuelles Laufwerk   ENDE = Programmende"_cp);
    platform::WriteLn();
    platform::Write(" Laufwerk (ggf. mit Pfad): "_cp);
    return ToCapitals(platform::ReadLine(64));
}

void ShowPleaseWait() {
    OpenPromptWindow();
    platform::WriteLn();
    platform::WriteLn();
    platform::Write(" Bitte warten Sie ..."_cp);
    ui::DiscardWindow();
}

// Both full paths, bound to the files. A full path is used whole, however long.
platform::IoResult FormPaths() {
    platform::Close(store::MasterDataFile);
    platform::Close(store::BookingsFile);
    platform::IoResult code =
        platform::FullPath(store::DataDirectory + "FINORAK.STD", store::MasterDataPath);
    if (code == 0)
        code = platform::FullPath(store::DataDirectory + "FINORAK.B" + store::YearText,
                                  store::BookingsPath);
    if (code != 0) return code;
    platform::Assign(store::MasterDataFile, store::MasterDataPath);
    platform::Assign(store::BookingsFile, store::BookingsPath);
    return 0;
}

// One pass over the data directory; true when both files are there and the
// master data are read.
bool ExamineDataFiles(platform::IoResult& code) {
    code = FormPaths();
    if (code != 0) return false;
    bool exists = false;
    platform::FileExists(store::MasterDataPath, exists, code);
    if (code != 0) return false;
    return ProvideMasterDataFile(exists, code) && ProvideBookingsFile(code);
}

// A data file that cannot be opened for work now is no state to go on from;
// the exit status names the failure.
[[noreturn]] void EndForFailedOpen(platform::IoResult code) {
    store::ErrorBox(code);
    platform::EndProgram((code & 0xFF) != 0 ? code : 1);
}

void OpenDataFilesForWork() {
    // The master data file is open since its read; opening it again closes it first.
    platform::IoResult code = platform::Reset(store::MasterDataFile, store::kMasterDataSize);
    if (code == 0) code = platform::Reset(store::BookingsFile, store::kBookingSize);
    std::int32_t records = 0;
    if (code == 0) code = platform::FileSize(store::BookingsFile, records);
    if (code != 0) EndForFailedOpen(code);
    store::BookingCount = store::BookingCountOfRecords(records);
}

}  // namespace

Text NormaliseDirectory(std::string_view line) {
    Text text = ToCapitals(line);
    std::size_t first = text.find_first_not_of(' ');
    if (first == Text::npos) return {};
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (text.size() == 1 && text[0] >= 'A' && text[0] <= 'F') text += ':';
    if (text.back() != ':' && text.back() != '\\') text += '\\';
    return text;
}

void DirectoryPrompt() {
    for (;;) {
        Text line = ReadDirectoryEntry();
        if (line == "ENDE") platform::EndProgram(platform::kExitByUser);
        ui::CloseWindow();
        ShowPleaseWait();
        store::DataDirectory = NormaliseDirectory(line);
        platform::IoResult code = 0;
        if (ExamineDataFiles(code)) break;
        store::ErrorBox(code);
    }
    // The log may finish a write that a crash cut off, before the files are opened for work.
    store::ChangeLogStart logStart = store::StartChangeLog();
    OpenDataFilesForWork();
    ShowChangeLogNotes(logStart);
}

}  // namespace frame
