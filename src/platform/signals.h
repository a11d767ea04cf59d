// Signals: every signal whose default would end the process ends it through
// one handler, which first gives the terminal back; the rest are made harmless.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <string_view>

namespace platform {

// The program's first step, before anything touches the terminal. Ctrl-C and
// Ctrl-\ typed while the terminal still makes signals of them are keys and
// end nothing; the same signals sent by another process do end the program.
// Ctrl-Z never stops it; a write to a pipe without reader or past the file
// size limit fails with its code instead of ending the program.
void InstallSignalHandling();

// What a dying program does to the terminal it owns: write bytes (leave the
// screen modes of the program) and set the modes the user's shell had.
// Armed once the program owns the terminal, disarmed when it gave it back.
void ArmTerminalRestore(const termios& shellModes);
void SetTerminalRestoreBytes(std::string_view bytes);
void DisarmTerminalRestore();

// While a started program has the terminal (its process group, 0 for none):
// a dying program ends that group too and takes the terminal back for its
// own group, so that nothing is left running on it.
void SetTerminalHandedOver(bool handedOver);
void SetStartedProgramGroup(pid_t group);

// Drawing by a second thread (the screen refresher): a dying program waits
// for a drawing under way before it writes, and none starts after that.
// Begin is false once the program is dying.
bool BeginDrawingAside();
void EndDrawingAside();

// Whether stdin is this process's controlling terminal with its group in front.
bool OwnsTerminalForeground();
// Makes a group the terminal's foreground group, from the background too.
void GiveTerminalTo(pid_t group);
// Makes this process's group the terminal's foreground group again where it
// was that at the start and another group (what a started program left)
// holds the terminal now; true when it had to and could.
bool TakeTerminalForeground();

}  // namespace platform
