// Start-up: memory check, program set-up, the year and directory dialogs.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/files.h"
#include "platform/text.h"

namespace frame {

// Ends the program with 1 when less than 8000 bytes of memory are free.
void MemoryCheck();
// Output device and report period to their start values, title area, captions.
void ProgramSetUp();
// The product picture behind the prompts and the main screen.
void DrawTitleArea();
// Sets Year and YearText.
void YearPrompt();
// The year of an entry at the year prompt (empty: today's; two digits 89..99
// and 00..88 in their century), or false when the entry is refused.
bool YearOfEntry(const Text& line, std::int32_t today, std::int32_t& year);
// Loops until both data files are open and BookingCount is known.
void DirectoryPrompt();
bool AskCreate(std::string_view path);
void SetDefaultMasterData();
// The data directory as typed: blanks trimmed, capitals, ":" after a lone
// drive letter A..F, "\" at the end unless it ends in ":" or "\".
Text NormaliseDirectory(std::string_view line);
// BookingCount of a bookings file with this many whole records.
std::int16_t BookingCountOfRecords(std::int32_t records);

}  // namespace frame
