#include "utilities/dos_shell.h"

#include <string>

#include "platform/cp437.h"
#include "platform/system.h"
#include "platform/terminal/console.h"
#include "platform/terminal/run_program.h"
#include "platform/text.h"
#include "ui/prompts.h"

namespace utilities {

namespace {

// The command interpreter: COMSPEC, else the user's login shell, else the
// system's.
std::string InterpreterPath() {
    Text path = platform::GetEnv("COMSPEC");
    if (path.empty()) path = platform::GetEnv("SHELL");
    if (path.empty()) return "/bin/sh";
    return platform::Cp437ToUtf8(path);
}

}  // namespace

void DosShell() {
    platform::WriteLn();
    platform::WriteLn("D O S - A U S G A N G  (Programm bleibt im Speicher!)");
    platform::WriteLn();
    platform::WriteLn("Sie können jetzt beliebige DOS-Befehle ausführen oder auch andere"_cp);
    platform::WriteLn("Programme starten. Nach deren Abarbeitung können Sie das soeben"_cp);
    platform::WriteLn("verlassene Programm weiter fortsetzen.");
    platform::WriteLn();
    platform::WriteLn("Zurück zum Programm mit: EXIT"_cp);
    platform::WriteLn();

    int error = platform::RunProgram(InterpreterPath(), {});
    if (error != 0) {
        platform::Write("DOS-Fehler: ");
        platform::WriteInt(error);
        platform::WriteLn();
        platform::GotoXY(1, 25);
        platform::Write("Bitte auf eine beliebige Taste drücken. "_cp);
        platform::ClrEol();
        ui::WaitForAnyKey();
    }
}

}  // namespace utilities
