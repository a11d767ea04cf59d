// Start-up: the memory check, the program's set-up and the default master data.
#pragma once

namespace frame {

// Ends the program with 1 when less than 8000 bytes of memory are free.
void MemoryCheck();
// Output device and report period to their start values, title area, captions.
void ProgramSetUp();
// The master data of a new file: the company from the program notice, the
// two tax rates, the printer codes and the neutral account; the rest empty.
void SetDefaultMasterData();

}  // namespace frame
