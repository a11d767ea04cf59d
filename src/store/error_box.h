// The one way a failed file or device operation is reported.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/text.h"

namespace store {

// Shows the message of code and waits for Esc; nothing for code <= 0. Codes
// 4 and 103 end the program with exit code 300.
void ErrorBox(std::int16_t code);
// Shows a message line of the caller's own in the same window and waits for
// Esc, for a failure that has no I/O result code.
void ErrorNote(std::string_view line);
// The message line of a code.
Text ErrorMessage(std::int16_t code);
// Shows, as ErrorNote, that the data file of that full path was changed
// from outside and nothing was stored (kChangedOutside).
void ChangedOutsideBox(std::string_view fullPath);
// Opens the error window; its interior becomes the output window.
void OpenErrorWindow();

}  // namespace store
