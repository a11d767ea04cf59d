// The dialog that asks for the data directory and opens both data files.
#pragma once

namespace frame {

// Loops until both data files are open and BookingCount is known.
void DirectoryPrompt();

}  // namespace frame
