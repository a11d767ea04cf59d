// What a companion program writes to standard output reaches it, or the
// program says so and fails.
#pragma once

#include <string_view>

namespace programs {

// Said when it did not.
constexpr std::string_view kOutputNotWritten = "Die Ausgabe konnte nicht geschrieben werden.";

// Whether every byte written to standard output so far has reached it: a
// write that failed on the way (a full disk, a closed pipe) counts as much
// as the last one.
bool StandardOutputReached();

}  // namespace programs
