// Running another program on the terminal, as the DOS shell does.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Starts the program at hostPath with the given arguments, the terminal
// handed over, and waits for its end. Returns 0 or the DOS error number of
// a failed start (2 when the program does not exist).
int RunProgram(const std::string& hostPath, const std::vector<std::string>& arguments);

}  // namespace platform
