// The one way the program ends.
#pragma once

#include <cstdint>
#include <string_view>

namespace frame {

// Product name with version, and the maker's notice; characters 26 to 55 are
// the default company name of new master data.
extern const std::string_view ProgramNotice;

// Runs the exit chain and ends the process with the code's low byte.
[[noreturn]] void EndProgram(std::int16_t code);
// The frame's exit step: the closing screen.
void ProgramExit();
// The frame module's start step: registers ProgramExit.
void InitTermination();

}  // namespace frame
