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
// end throws ProgramEnded instead of ending the test process.
void UseKeys(std::string_view script);
// Runs body; the exit status if the program ended inside it, else -1.
int RunUntilEnd(const std::function<void()>& body);
// A screen row as UTF-8 with trailing blanks cut.
std::string Row(int row);
// The attribute byte of a cell (1-based column and row).
int AttrAt(int column, int row);
// Code page 437 bytes of UTF-8 text, at run time.
std::string Cp(std::string_view utf8);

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
