// The temporary exit to the command interpreter.
#pragma once

namespace utilities {

void DosShell();

}  // namespace utilities
