// FINORAK on a terminal.
#include <cstdio>
#include <cstring>

#include "frame/program.h"
#include "platform/terminal/terminal_backend.h"
#include "programs/version.h"

namespace {

// UTF-8, for the terminal the program was called from.
constexpr const char* kHelp =
    "Aufruf: finorak [M]\n"
    "        finorak --help | --version\n"
    "\n"
    "Einnahme-/Überschußbuchhaltung für Betriebe, Vereine und Haushalte, im Terminal\n"
    "mit 80 x 25 Zeichen. Das Programm fragt nach dem Jahr und nach dem Verzeichnis\n"
    "der Buchungsdaten; am besten startet man es im Verzeichnis seiner Bücher.\n"
    "\n"
    "  M               ein erstes Argument mit M oder m: einfarbige Darstellung\n"
    "  --help          zeigt diese Hilfe und endet\n"
    "  --version       zeigt die Version und endet\n"
    "\n"
    "Umgebung:\n"
    "  FINORAK_LPT1    der Drucker: ein Datei- oder Gerätepfad, |Befehl oder\n"
    "                  pdf:Verzeichnis (ohne die Variable: LPT1.PRN im aktuellen\n"
    "                  Verzeichnis)\n"
    "  COMSPEC, SHELL  der Befehlsinterpreter des Menüpunkts DOS\n"
    "\n"
    "Mehr dazu: man finorak\n";

// --help and --version are answered without starting anything; every other
// argument keeps its meaning for the program.
bool AnsweredAlone(int argc, char** argv) {
    if (argc != 2) return false;
    if (std::strcmp(argv[1], "--help") == 0)
        std::fputs(kHelp, stdout);
    else if (std::strcmp(argv[1], "--version") == 0)
        std::printf("finorak (FINORAK) %s\n", programs::kVersion);
    else
        return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (AnsweredAlone(argc, argv)) return 0;
    return frame::ProgramMain(argc, argv, platform::StartTerminal);
}
