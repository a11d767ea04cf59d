// The printer LPT1 writing to a file of the test, for tests of what a
// program part prints.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace testsupport {

// While the object lives, FINORAK_LPT1 names the file and the printer
// channel is opened anew on it; afterwards the earlier destination is back.
class PrinterToFile {
  public:
    explicit PrinterToFile(const std::filesystem::path& file = "printer.prn");
    ~PrinterToFile();
    PrinterToFile(const PrinterToFile&) = delete;
    PrinterToFile& operator=(const PrinterToFile&) = delete;

    // The bytes printed since the last call, with the print job ended as the
    // main loop ends it after an action; the file is emptied for the next.
    std::string Take();

  private:
    std::filesystem::path path_;
    std::optional<std::string> previous_;
};

}  // namespace testsupport
