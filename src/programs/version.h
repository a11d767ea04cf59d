// The version of FINORAK and its companion programs, as the program's
// notice names it.
#pragma once

namespace programs {

inline constexpr const char* kVersion = "1.0";

}  // namespace programs
