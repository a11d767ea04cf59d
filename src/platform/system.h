// System services: the exit chain and program end, heap blocks, the date,
// the command line and the environment, running a program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text.h"

namespace platform {

// ---- exit chain ----
using ExitStep = void (*)();
// The run-time's start: an empty exit chain and exit code 0.
void InitExitChain();
// Steps run once each at the end, the last registered first.
void RegisterExitStep(ExitStep step);
// The code the program ends with; readable by the exit steps.
extern std::int16_t ExitCode;
// The exit codes the program names; any other code is an I/O result or a
// run-time error number.
constexpr std::int16_t kExitNoMemory = 1;         // the memory check at start
constexpr std::int16_t kExitHeapExhausted = 203;  // a heap block could not be had
constexpr std::int16_t kExitTooManyFiles = 300;   // the ErrorBox for 4 and 103
constexpr std::int16_t kExitByUser = 301;         // "ENDE" at the directory prompt
// The one way the program ends: runs the exit chain, shuts the screen down
// (where one is in use) and ends the process with the code's low byte as
// exit status.
[[noreturn]] void EndProgram(std::int16_t code);
// The screen's last step, after the exit chain: set by the terminal when a
// backend comes into use, so that a program without a screen needs none.
void SetScreenShutdown(void (*shutdown)());
// The final step after the exit chain; a test may replace it to observe the
// end without losing its own process. It must not return.
using ProcessEnd = void (*)(int status);
void SetProcessEnd(ProcessEnd end);
// Ends the process at once through the final step, without the exit chain.
[[noreturn]] void EndProcess(int status);

// ---- heap ----
// A block of size bytes; a heap that cannot supply it ends the program with 203.
void* GetMem(std::size_t size);
void FreeMem(void* block);
// Size of the largest block the heap can still supply.
std::size_t MaxAvail();

// ---- date, command line, environment ----
struct Date {
    int year, month, day;
};
Date Today();
// Tests fix the date; year 0 takes the system date again.
void SetToday(Date date);
struct TimeOfDay {
    int hour, minute, second;
};
// Date and time of one reading of the clock, for time stamps.
void Now(Date& date, TimeOfDay& time);
// Tests fix the time of day; an hour below 0 takes the system clock again.
void SetTimeOfDay(TimeOfDay time);
// The command line; argument 1 is the first one after the program name.
void SetArguments(int argc, char** argv);
Text ParamStr(int index);
int ParamCount();
// The folder of the running program's own file, as a DOS name ("\\" at the
// end), empty when the system does not tell; the installed documentation
// lies beside it in ..\SHARE\FINORAK. Tests fix it; empty takes the real
// one again.
Text ProgramDirectory();
void SetProgramDirectory(std::string_view dosDirectory);
// An environment variable in code page 437, empty when not set.
Text GetEnv(const char* name);

}  // namespace platform
