// The program entry: the start steps of all modules in their order, then the
// dialogs and the main loop.
#pragma once

namespace frame {

// Start steps 1 to 3: the printer channel, the toolkit in its order, and the
// frame module's exit step, with every module's state at its start values.
// The MasterData block is not allocated here.
void StartModules();
// Runs the whole program; ends only through EndProgram.
[[noreturn]] void RunProgram();
// The start of both mains, the program on a terminal and the headless one
// on a key script: the signal handling first, then the arguments, then the
// screen that startScreen installs, then the program. Returns 1 only when
// startScreen fails.
int ProgramMain(int argc, char** argv, bool (*startScreen)());

}  // namespace frame
