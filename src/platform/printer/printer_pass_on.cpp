/*
 * Alternates write and poll on a non-blocking descriptor until all bytes are taken, an error comes
 * or the patience passes without progress, and folds errno into the few codes the printer channel
 * acts on.
 */
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/printer/printer.h"
#include "platform/printer/printer_destination.h"

namespace platform {

namespace {

constexpr int kNormalPatience = 30000;

int patience = kNormalPatience;

// kDeviceNotReady makes the channel refuse the rest of the job; the other codes do not. EPIPE, a
// reader gone, takes the default.
IoResult FailureCode(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return kDiskFull;
        case ENXIO:
        case ENODEV:
        case EBUSY:
        case ETIMEDOUT: return kDeviceNotReady;
        default: return kDeviceWriteFault;
    }
}

// Waits until fd takes bytes again; false when the patience ran out first.
bool WaitUntilWritable(int fd, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        // Computed anew each round, so that signals interrupting poll cannot stretch the wait.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd ready{fd, POLLOUT, 0};
        int result = poll(&ready, 1, static_cast<int>(left.count()));
        if (result > 0) return true;
        if (result < 0 && errno != EINTR) return true;  // the write tells what is wrong
    }
}

}  // namespace

void SetPrinterPatience(int milliseconds) {
    patience = milliseconds > 0 ? milliseconds : kNormalPatience;
}

int PrinterPatience() { return patience; }

IoResult PassOnPatiently(int fd, std::string_view bytes, int& error) {
    error = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patience);
    while (!bytes.empty()) {
        ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            // Progress restarts the clock: at 30000 ms, a device taking some bytes every 20
            // seconds is not given up.
            deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patience);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && errno == EAGAIN) {
            if (!WaitUntilWritable(fd, deadline)) return kDeviceNotReady;
        } else {
            // A write of 0 bytes sets no errno; EIO ends the loop with a write fault.
            error = written < 0 ? errno : EIO;
            return FailureCode(error);
        }
    }
    return 0;
}

}  // namespace platform
