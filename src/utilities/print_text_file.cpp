#include "utilities/print_text_file.h"

#include <cstddef>
#include <cstdint>

#include "platform/cp437.h"
#include "platform/files/files.h"
#include "platform/printer/printer.h"
#include "platform/system.h"
#include "platform/terminal/console.h"
#include "platform/terminal/keyboard.h"
#include "platform/text.h"
#include "store/error_box.h"
#include "ui/prompts.h"
#include "ui/windows.h"

namespace utilities {

namespace {

constexpr char kEndOfText = 26;  // Ctrl-Z: nothing after it is printed

// Copies the text to the printer up to its end mark; a failure is shown and
// ends the copy, what was printed stays printed.
void CopyToPrinter(platform::DosFile& file, platform::DosFile& printer) {
    char block[512];
    for (;;) {
        std::size_t done = 0;
        platform::IoResult code = platform::BlockRead(file, block, sizeof block, done);
        if (code != 0) {
            store::ErrorBox(code);
            return;
        }
        if (done == 0) return;
        // One byte per printer write, so that a printer failing in the middle
        // keeps everything before the failing byte.
        for (std::size_t i = 0; i < done; ++i) {
            if (block[i] == kEndOfText) return;
            code = platform::BlockWrite(printer, &block[i], 1);
            if (code != 0) {
                store::ErrorBox(code);
                return;
            }
        }
    }
}

// Opens the documentation file for reading: the copy in the current folder,
// else the installed one beside the program. It is only read, so a
// read-only file serves; a file neither place gives is not found.
platform::IoResult OpenDocumentationFile(std::string_view name, platform::DosFile& file) {
    const Text places[] = {Text(name),
                           platform::ProgramDirectory() + "..\\SHARE\\FINORAK\\" + Text(name)};
    for (const Text& place : places) {
        platform::Assign(file, place);
        if (platform::Reset(file, 1, platform::OpenMode::ReadOnly) == 0) return 0;
    }
    return platform::kFileNotFound;
}

}  // namespace

void PrintTextFile(std::string_view name) {
    platform::DescribePrintJob({platform::Cp437ToUtf8(name), {}, {}});
    ui::OpenWindow(8, 2, 72, 8, 0x3E, 0x1E, "Ausdrucken", 0x70);
    platform::WriteLn();
    platform::WriteLn(" Bitte warten Sie, Datei wird ausgedruckt!");
    platform::WriteLn();
    platform::Write(" ");
    platform::Write(name);

    platform::DosFile printer;
    platform::DosFile file;
    platform::IoResult code = OpenDocumentationFile(name, file);
    if (code == 0) {
        platform::Assign(printer, "LPT1:");
        code = platform::Rewrite(printer, 1);
    }
    if (code > 0)
        store::ErrorBox(code);
    else
        CopyToPrinter(file, printer);

    ui::CloseWindow();
    platform::Close(file);
    platform::Close(printer);
}

void OfferPrint(std::string_view name) {
    platform::WriteLn();
    platform::Write(" Sie können die Textdatei "_cp);
    platform::Write(name);
    platform::WriteLn(" nun über einen"_cp);
    platform::WriteLn(" angeschlossenen Drucker ausgeben lassen.");
    platform::WriteLn();
    platform::Write(" Sollten dabei Probleme auftreten, so können Sie die Datei "_cp);
    platform::WriteLn(name);
    platform::WriteLn(" auch mit einem beliebigen Textverarbeitungsprogramm aufrufen,");
    platform::WriteLn(" bearbeiten und anschließend drucken."_cp);
    platform::WriteLn();
    platform::Write(" Wollen Sie den Ausdruck jetzt starten (J/N)? ");
    bool start = ui::ReadYesNo();
    ui::CloseWindow();
    if (start) PrintTextFile(name);
}

}  // namespace utilities
