// Helpers for tests that run program code on the script backend.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace testsupport {

// Thrown by the replaced process end: the program ended with status.
struct ProgramEnded {
    int status;
};

// A fresh script backend with these keys and a blank screen; the program's
// end throws ProgramEnded instead of ending the test process. Screens of
// {Dump} go to dumpPath when given. A script that does not parse fails the
// test and leaves no keys.
void UseKeys(std::string_view script, const std::string& dumpPath = {});
// Runs body; the exit status if the program ended inside it, else -1.
int RunUntilEnd(const std::function<void()>& body);

// ---- the screen ----
// A screen row as UTF-8 with trailing blanks cut.
std::string Row(int row);
// length cells of a row from a column on (1-based), as UTF-8, nothing cut.
std::string Cells(int column, int row, int length);
// Whether any screen row contains the UTF-8 text.
bool ScreenShows(std::string_view utf8);
// The attribute byte of a cell (1-based column and row).
int AttrAt(int column, int row);
// Code page 437 bytes of UTF-8 text, at run time.
std::string Cp(std::string_view utf8);
// text count times, for the frame lines of expected rows.
std::string Repeat(std::string_view text, int count);

// ---- host files ----
// The whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// Replaces the file with bytes.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

// A shell command line run in the current directory, with what it printed.
struct ShellRun {
    int status = -1;     // exit status of the command
    std::string output;  // its standard output
    std::string errors;  // its standard error
};
ShellRun RunShell(const std::string& command);

// A temporary folder that is the current directory while the object lives.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

}  // namespace testsupport
