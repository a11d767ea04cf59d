#include "store/error_box.h"

#include "platform/files/files.h"
#include "platform/system.h"
#include "platform/terminal/console.h"
#include "platform/terminal/keyboard.h"
#include "store/books_location.h"
// The one place the data store reaches up into the toolkit: every layer
// reports its file errors here, and the report is a window.
#include "ui/windows.h"

namespace store {

namespace {
constexpr char kEsc = 27;
}  // namespace

Text ErrorMessage(std::int16_t code) {
    switch (code) {
        case platform::kFileNotFound:
            return Text(" >>>  Achtung: Die Datei wurde nicht gefunden!  <<<"_cp);
        case platform::kPathNotFound:
        case platform::kInvalidDrive:
            return Text(" >>>  Achtung: Der Pfad (= Suchweg) wurde nicht gefunden!  <<<"_cp);
        case platform::kTooManyOpenFiles:
            return Text(" >>>  Achtung: Zu viele Bedienungsfehler! ABBRUCH!  <<<"_cp);
        case platform::kReadBeyondEnd:
            return Text(" >>>  Achtung: Leseversuch hinter dem Dateiende  <<<"_cp);
        case platform::kDiskFull:
            return Text(" >>>  Achtung: Die Diskette oder Festplatte ist voll!  <<<"_cp);
        case platform::kFileNotOpen:
            return Text(" >>>  Achtung: Datei nicht offen! ABBRUCH!  <<<"_cp);
        case platform::kWriteProtected:
            return Text(" >>>  Achtung: Die Diskette ist schreibgeschützt!  <<<"_cp);
        case platform::kUnknownUnit:
            return Text(" >>>  Achtung: Das Gerät ist nicht angeschlossen!  <<<"_cp);
        case platform::kDeviceNotReady:
            return Text(" >>>  Das Laufwerk oder der Drucker ist nicht betriebsbereit!  <<<"_cp);
        case platform::kOutOfPaper: return Text(" >>>  Kein Papier im Drucker!  <<<"_cp);
        case platform::kDeviceWriteFault:
            return Text(" >>>  Schreibfehler beim Zugriff auf ein Gerät  <<<"_cp);
        default: return " >>>   F E H L E R   " + std::to_string(code) + "   <<<";
    }
}

void OpenErrorWindow() { ui::OpenWindow(1, 22, 80, 25, 0x8E, 0x0C, " Fehlermeldung ", 0xF0); }

namespace {

// The window with its bell, the line and the Esc request; fatal ends the
// program before any key is awaited.
void ShowErrorWindow(std::string_view line, bool fatal) {
    OpenErrorWindow();
    platform::Write("\a");
    platform::WriteLn(line);
    platform::Write(" Bitte auf die ESC(EingLsch)-Taste drücken!"_cp);
    if (fatal) platform::EndProgram(platform::kExitTooManyFiles);
    while (platform::ReadKeyStroke().ch != kEsc) {
    }
    ui::CloseWindow();
}

}  // namespace

void ErrorBox(std::int16_t code) {
    if (code <= 0) return;
    // Too many open files or a file that is not open: nothing sensible can follow.
    ShowErrorWindow(ErrorMessage(code),
                    code == platform::kTooManyOpenFiles || code == platform::kFileNotOpen);
}

void ErrorNote(std::string_view line) { ShowErrorWindow(line, false); }

void ChangedOutsideBox(std::string_view fullPath) {
    ErrorNote(" >>>  Achtung: " + FileNameOf(fullPath) +
              Text(" wurde von außen geändert! Nicht gespeichert.  <<<"_cp));
}

}  // namespace store
