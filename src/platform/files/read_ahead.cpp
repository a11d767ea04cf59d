/*
 * Serves positioned reads from a 64 KB window that the caller keeps in a ReadAhead. ReadThrough
 * refills the window when a smaller read misses it and starts where the previous one ended; other
 * misses go straight into the caller's buffer. Nothing compares the window with the file, so
 * ForgetReadAhead has to follow a change to its content.
 */
#include "platform/files/read_ahead.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Some hundred bookings; large enough that the system calls no longer count.
constexpr std::size_t kReadAheadSize = 65536;

bool Holds(const ReadAhead& ahead, off_t offset, std::size_t count) {
    return offset >= ahead.start && offset + static_cast<off_t>(count) <=
                                        ahead.start + static_cast<off_t>(ahead.bytes.size());
}

}  // namespace

int ReadAt(int fd, off_t offset, char* bytes, std::size_t size, std::size_t& done) {
    done = 0;
    while (done < size) {
        ssize_t got = pread(fd, bytes + done, size - done, offset + static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return 0;
}

int ReadThrough(ReadAhead& ahead, int fd, off_t offset, void* buffer, std::size_t count,
                std::size_t& done) {
    done = 0;
    if (count == 0) return 0;
    char* bytes = static_cast<char*>(buffer);
    if (!Holds(ahead, offset, count) && offset == ahead.lastEnd && count < kReadAheadSize) {
        ahead.bytes.resize(kReadAheadSize);
        std::size_t got = 0;
        int error = ReadAt(fd, offset, ahead.bytes.data(), kReadAheadSize, got);
        // A shorter window near the end of the file makes Holds fail, and the direct read below
        // finds the true count: with 40 bytes left, a request for 80 gives done = 40.
        ahead.bytes.resize(error == 0 ? got : 0);
        ahead.start = offset;
        if (error != 0) return error;
    }
    if (Holds(ahead, offset, count)) {
        std::memcpy(bytes, ahead.bytes.data() + (offset - ahead.start), count);
        done = count;
    } else {
        int error = ReadAt(fd, offset, bytes, count, done);
        if (error != 0) return error;
    }
    ahead.lastEnd = offset + static_cast<off_t>(done);
    return 0;
}

void ForgetReadAhead(ReadAhead& ahead) {
    // lastEnd stays, so a scan that goes on in order refills the window.
    ahead.bytes.clear();
    ahead.start = 0;
}

}  // namespace platform
