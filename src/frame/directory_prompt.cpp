#include "frame/directory_prompt.h"

#include "frame/change_log_notes.h"
#include "frame/data_files.h"
#include "frame/termination.h"
#include "platform/system.h"
#include "platform/terminal/console.h"
#include "store/change_log.h"
#include "store/data_state.h"
#include "store/error_box.h"
#include "store/open_books.h"
#include "ui/windows.h"

namespace frame {

namespace {

Text ReadDirectoryEntry() {
    OpenPromptWindow();
    platform::WriteLn();
    platform::WriteLn(" Wo befinden sich die Buchungsdaten?"_cp);
    platform::WriteLn(" RETURN-Taste = aktuelles Laufwerk   ENDE = Programmende"_cp);
    platform::WriteLn();
    platform::Write(" Laufwerk (ggf. mit Pfad): "_cp);
    return platform::ToCapitals(platform::ReadLine(64));
}

void ShowPleaseWait() {
    OpenPromptWindow();
    platform::WriteLn();
    platform::WriteLn();
    platform::Write(" Bitte warten Sie ..."_cp);
    ui::DiscardWindow();
}

// One pass over the data directory; true when both files are there and the
// master data are read.
bool ExamineDataFiles(std::string_view directory, platform::IoResult& code) {
    code = store::LocateBooks(directory);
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

}  // namespace

void DirectoryPrompt() {
    for (;;) {
        Text line = ReadDirectoryEntry();
        if (line == "ENDE") platform::EndProgram(platform::kExitByUser);
        ui::CloseWindow();
        ShowPleaseWait();
        platform::IoResult code = 0;
        if (ExamineDataFiles(line, code)) break;
        store::ErrorBox(code);
    }
    // The log may finish a write that a crash cut off, before the files are opened for work.
    store::ChangeLogStart logStart = store::StartChangeLog();
    if (platform::IoResult code = store::OpenBooksForWork(); code != 0) EndForFailedOpen(code);
    ShowChangeLogNotes(logStart);
}

}  // namespace frame
