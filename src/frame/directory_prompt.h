// The dialog that asks for the data directory and opens both data files.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/text.h"

namespace frame {

// Loops until both data files are open and BookingCount is known.
void DirectoryPrompt();
// The data directory as typed: blanks trimmed, capitals, ":" after a lone
// drive letter A..F, "\" at the end unless it ends in ":" or "\".
Text NormaliseDirectory(std::string_view line);

}  // namespace frame
