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

}  // namespace frame
