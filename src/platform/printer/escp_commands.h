// The length of ESC/P commands, so that a command the page model does not
// draw is skipped with all its parameter and data bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// The number of bytes of the command that starts with ESC at bytes[0],
// ESC and command byte included, or 0 while the bytes end before the
// command does. Unknown commands are ESC and one byte.
std::size_t EscpCommandLength(std::string_view bytes);

}  // namespace platform
