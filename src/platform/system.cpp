/*
 * Keeps process-wide settings in one static state and offers the exit chain, heap blocks, clock,
 * command line and environment on top of the system's calls. EndProgram sets the code, empties the
 * chain, shuts the screen down and passes on to EndProcess, which calls StopParts and then the
 * replaceable final function. A fixed date, time or folder stored here takes precedence over the
 * system's answer.
 */
#include "platform/system.h"

#include <sys/sysinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <new>

#include "platform/cp437.h"
#include "platform/workers.h"

namespace platform {

std::int16_t ExitCode = 0;

namespace {

struct SystemState {
    ExitStep steps[16];
    int stepCount = 0;
    ProcessEnd end = [](int status) { std::exit(status); };
    Date fixedToday{0, 0, 0};
    // Hour -1 marks the time as not fixed, since hour 0 is midnight and a valid setting.
    TimeOfDay fixedTime{-1, 0, 0};
    std::vector<std::string> arguments;  // argv as given, UTF-8
    Text fixedProgramDirectory;          // set by a test, else empty
    void (*screenShutdown)() = nullptr;  // the backend's last step, once one is in use
};
SystemState sys;

}  // namespace

void InitExitChain() {
    sys.stepCount = 0;
    ExitCode = 0;
}

void RegisterExitStep(ExitStep step) {
    // Each step runs once, however often its module starts.
    for (int i = 0; i < sys.stepCount; ++i)
        if (sys.steps[i] == step) return;
    if (sys.stepCount < 16) sys.steps[sys.stepCount++] = step;
}

void EndProgram(std::int16_t code) {
    ExitCode = code;
    // A step that ends the program again only skips to the steps after it.
    while (sys.stepCount > 0) sys.steps[--sys.stepCount]();
    if (sys.screenShutdown != nullptr) sys.screenShutdown();
    // ExitCode is read again here, so a change made by a step counts; 300 leaves as status 44.
    EndProcess(ExitCode & 0xFF);
}

void SetScreenShutdown(void (*shutdown)()) { sys.screenShutdown = shutdown; }

void SetProcessEnd(ProcessEnd end) { sys.end = end; }

void EndProcess(int status) {
    StopParts();
    sys.end(status);
    // Reached only if the final function returns, which would break the promise of noreturn.
    std::abort();
}

void* GetMem(std::size_t size) {
    void* block = ::operator new(size, std::nothrow);
    // EndProgram does not return, so the caller never receives null.
    if (block == nullptr) EndProgram(kExitHeapExhausted);
    return block;
}

void FreeMem(void* block) { ::operator delete(block); }

std::size_t MaxAvail() {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    // Widened to 64 bits before the multiplication, and capped below at 2147483647 bytes.
    unsigned long long bytes =
        (static_cast<unsigned long long>(info.freeram) + info.bufferram) * info.mem_unit;
    return bytes > 0x7FFFFFFFull ? 0x7FFFFFFF : static_cast<std::size_t>(bytes);
}

Date Today() {
    if (sys.fixedToday.year != 0) return sys.fixedToday;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void SetToday(Date date) { sys.fixedToday = date; }

Text ProgramDirectory() {
    if (!sys.fixedProgramDirectory.empty()) return sys.fixedProgramDirectory;
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink adds no terminating zero, so the string is built from the returned length.
    if (length <= 0) return {};
    std::string host(path, static_cast<std::size_t>(length));
    return Utf8ToCp437(host.substr(0, host.rfind('/') + 1));
}

void SetProgramDirectory(std::string_view dosDirectory) {
    sys.fixedProgramDirectory = Text(dosDirectory);
}

void Now(Date& date, TimeOfDay& time) {
    // One clock reading feeds both values, so an unfixed date and time cannot fall on different
    // sides of midnight.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    date = sys.fixedToday.year != 0 ? sys.fixedToday
                                    : Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    time = sys.fixedTime.hour >= 0 ? sys.fixedTime
                                   : TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec};
}

void SetTimeOfDay(TimeOfDay time) { sys.fixedTime = time; }

void SetArguments(int argc, char** argv) { sys.arguments.assign(argv, argv + argc); }

Text ParamStr(int index) {
    if (index < 0 || index >= static_cast<int>(sys.arguments.size())) return {};
    return Utf8ToCp437(sys.arguments[index]);
}

// The stored list includes the program name: three entries give 2, and an empty list gives 0 and
// not -1.
int ParamCount() { return sys.arguments.empty() ? 0 : static_cast<int>(sys.arguments.size()) - 1; }

Text GetEnv(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? Text() : Utf8ToCp437(value);
}

}  // namespace platform
