/*
 * Runs program code inside the test process: scripted keys go in, and the screen is read back from
 * video memory as UTF-8 text or attribute bytes. UseKeys comes first, since it installs the
 * backend and the process end that RunUntilEnd catches. The other helpers deal with host files, a
 * private working folder and shell commands.
 */
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/cp437.h"
#include "platform/system.h"
#include "platform/terminal/console.h"
#include "platform/terminal/script_backend.h"
#include "platform/terminal/video.h"

namespace testsupport {

void UseKeys(std::string_view script, const std::string& dumpPath) {
    platform::ScriptOptions options;
    options.keys = std::string(script);
    options.dumpPath = dumpPath;
    std::string error;
    auto backend = platform::MakeScriptBackend(options, error);
    if (!backend) {
        ADD_FAILURE() << "key script: " << error;
        // An empty script takes the place of the bad one, so the test goes on to report its
        // failure instead of using a null backend.
        backend = platform::MakeScriptBackend({}, error);
    }
    platform::InstallBackend(std::move(backend));
    // Throwing unwinds the program's call stack back to RunUntilEnd; code run outside it passes
    // the exception on to the test itself.
    platform::SetProcessEnd([](int status) { throw ProgramEnded{status}; });
    // Window, attribute and screen are shared by the whole process, so what an earlier test left
    // there is set back.
    platform::SetWindow(1, 1, 80, 25);
    platform::TextAttr = 0x07;
    platform::ClrScr();
    platform::DiscardKeys();
}

int RunUntilEnd(const std::function<void()>& body) {
    try {
        body();
    } catch (const ProgramEnded& end) {
        return end.status;
    }
    // -1 tells a normal return of body apart from an end with status 0.
    return -1;
}

std::string Row(int row) {
    std::string text = platform::ScreenRow(row);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string Cells(int column, int row, int length) {
    std::string bytes;
    for (int c = column; c < column + length; ++c)
        bytes += static_cast<char>(platform::VideoMemory[row - 1][c - 1].ch);
    return platform::Cp437ToUtf8(bytes);
}

bool ScreenShows(std::string_view utf8) {
    for (int r = 1; r <= platform::kScreenRows; ++r)
        if (Row(r).find(utf8) != std::string::npos) return true;
    return false;
}

int AttrAt(int column, int row) { return platform::VideoMemory[row - 1][column - 1].attr; }

std::string Cp(std::string_view utf8) { return platform::Utf8ToCp437(utf8); }

std::string Repeat(std::string_view text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TempDir::TempDir() : previous_(std::filesystem::current_path()) {
    // mkdtemp replaces the six X characters in place, so pattern holds the real folder name
    // afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "finorak-test-XXXXXX").string();
    // Without a folder of its own the test must fail, never work in (and
    // later remove) the shared temporary directory.
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a temporary folder";
        return;
    }
    path_ = pattern;
    std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
    // An empty path means the constructor made no folder and changed no directory, so there is
    // nothing to undo.
    if (path_.empty()) return;
    std::error_code ignored;
    // The old directory comes back before the folder is removed, so the process is not left in a
    // deleted one. The error code keeps both calls from throwing out of a destructor.
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

ShellRun RunShell(const std::string& command) {
    ShellRun run;
    // popen delivers only standard output, so standard error takes a detour through a file.
    std::string full = command + " 2>shell.err";
    FILE* pipe = popen(full.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    int status = pclose(pipe);
    // A command ended by a signal has no exit status and counts as -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.errors = ReadFile("shell.err");
    std::remove("shell.err");
    return run;
}

}  // namespace testsupport
