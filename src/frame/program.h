// The program entry: the start steps of all modules in their order, then the
// dialogs and the main loop.
#pragma once

namespace frame {

// Runs the whole program; ends only through EndProgram.
[[noreturn]] void RunProgram();

}  // namespace frame
