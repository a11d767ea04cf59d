// The one way the program ends.
#pragma once

#include <cstdint>
#include <string_view>

namespace frame {

// Product name with version, and the maker's notice; characters 26 to 55 are
// the default company name of new master data.
extern const std::string_view ProgramNotice;

// The frame's exit step: the closing screen.
void ProgramExit();
// The frame module's start step: registers ProgramExit.
void InitTermination();

}  // namespace frame
