#include "store/error_box.h"

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/system.h"
// The one place the data store reaches up into the toolkit: every layer
// reports its file errors here, and the report is a window.
#include "ui/windows.h"

namespace store {

namespace {
constexpr char kEsc = 27;
}  // namespace

Text ErrorMessage(std::int16_t code) {
    switch (code) {
        case 2: return Text(" >>>  Achtung: Die Datei wurde nicht gefunden!  <<<"_cp);
        case 3:
        case 15: return Text(" >>>  Achtung: Der Pfad (= Suchweg) wurde nicht gefunden!  <<<"_cp);
        case 4: return Text(" >>>  Achtung: Zu viele Bedienungsfehler! ABBRUCH!  <<<"_cp);
        case 100: return Text(" >>>  Achtung: Leseversuch hinter dem Dateiende  <<<"_cp);
        case 101: return Text(" >>>  Achtung: Die Diskette oder Festplatte ist voll!  <<<"_cp);
        case 103: return Text(" >>>  Achtung: Datei nicht offen! ABBRUCH!  <<<"_cp);
        case 150: return Text(" >>>  Achtung: Die Diskette ist schreibgeschützt!  <<<"_cp);
        case 151: return Text(" >>>  Achtung: Das Gerät ist nicht angeschlossen!  <<<"_cp);
        case 152:
            return Text(" >>>  Das Laufwerk oder der Drucker ist nicht betriebsbereit!  <<<"_cp);
        case 159: return Text(" >>>  Kein Papier im Drucker!  <<<"_cp);
        case 160: return Text(" >>>  Schreibfehler beim Zugriff auf ein Gerät  <<<"_cp);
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
    ShowErrorWindow(ErrorMessage(code), code == 4 || code == 103);
}

void ErrorNote(std::string_view line) { ShowErrorWindow(line, false); }

}  // namespace store
