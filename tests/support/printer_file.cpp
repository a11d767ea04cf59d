/*
 * Redirects the printer through the environment variable FINORAK_LPT1 and reopens the channel
 * after each change of it, so that the new destination takes effect.
 */
#include "support/printer_file.h"

#include <cstdlib>

#include "platform/printer/printer.h"
#include "support/test_support.h"

namespace testsupport {

PrinterToFile::PrinterToFile(const std::filesystem::path& file)
    : path_(std::filesystem::absolute(file)) {
    // An unset variable stays distinct from an empty one, so the destructor knows whether to
    // restore or remove it.
    if (const char* old = std::getenv("FINORAK_LPT1")) previous_ = old;
    setenv("FINORAK_LPT1", path_.c_str(), 1);
    platform::PrinterOpen();
}

PrinterToFile::~PrinterToFile() {
    platform::EndPrintJob();
    if (previous_)
        setenv("FINORAK_LPT1", previous_->c_str(), 1);
    else
        unsetenv("FINORAK_LPT1");
    platform::PrinterOpen();
}

std::string PrinterToFile::Take() {
    platform::EndPrintJob();
    std::string bytes = ReadFile(path_);
    WriteFile(path_, "");
    return bytes;
}

}  // namespace testsupport
