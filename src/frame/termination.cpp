/*
 * Registers an exit step that resets the window to the full 80 by 25 screen, clears it and prints
 * the closing text with the product notice.
 */
#include "frame/termination.h"

#include "platform/system.h"
#include "platform/terminal/console.h"

namespace frame {

namespace {
constexpr std::string_view kNotice =
    "FINORAK Version 1.0, von Beispiel-Softwarehaus Nordheim\r\n"
    "Einnahme-/Überschußbuchhaltung für Betriebe und Vereine"_cp;
}

const std::string_view ProgramNotice = kNotice;

void ProgramExit() {
    platform::SetWindow(1, 1, 80, 25);
    platform::TextAttr = 0x07;
    platform::ClrScr();
    platform::WriteLn();
    // Two exit codes have a message of their own; any other non-zero code adds just the blank line
    // below.
    if (platform::ExitCode != 0) {
        if (platform::ExitCode == platform::kExitTooManyFiles)
            platform::WriteLn("Programm abgebrochen, weil zu viele Dateien geöffnet!"_cp);
        else if (platform::ExitCode == platform::kExitByUser)
            platform::WriteLn("Programm wurde vom Bediener mit ENDE abgebrochen!"_cp);
        platform::WriteLn();
    }
    platform::WriteLn(ProgramNotice);
    platform::WriteLn();
}

void InitTermination() { platform::RegisterExitStep(ProgramExit); }

}  // namespace frame
