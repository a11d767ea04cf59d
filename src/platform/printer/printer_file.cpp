// A file or device as printer destination: the bytes are appended.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/host_io.h"
#include "platform/printer/printer_destination.h"

namespace platform {

namespace {

int fileFd = -1;  // the open file or device, -1 when none

bool Serves(const std::string& destination) { return destination[0] != '|'; }

IoResult Open(const std::string& destination) {
    // Not blocking in the open, so that a device or pipe nobody reads
    // reports "not ready" instead of stopping the program.
    int flags = O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    // The file nobody named is not followed through a link: in a shared
    // folder, a link of that name would send the printouts into any file the
    // user may write. A destination the user names is his to choose.
    if (!NamedPrinterDestination()) flags |= O_NOFOLLOW;
    fileFd = OpenRetrying(destination.c_str(), flags, 0666);
    if (fileFd >= 0) return 0;
    if (errno == ELOOP) return kAccessDenied;
    return errno == ENOSPC || errno == EDQUOT ? kDiskFull : kDeviceNotReady;
}

IoResult Take(std::string_view bytes) {
    int error = 0;
    return PassOnPatiently(fileFd, bytes, error);
}

void Close() {
    if (fileFd >= 0) close(fileFd);
    fileFd = -1;
}

IoResult EndJob() {
    Close();
    return 0;
}

}  // namespace

const PrinterDestination FileDestination = {Serves, Open, Take, nullptr, EndJob, Close};

}  // namespace platform
