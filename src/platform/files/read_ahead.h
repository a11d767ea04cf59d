// Bytes read ahead of a file that is read in order, so that a scan through
// all bookings costs a few system calls instead of one per record.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <vector>

namespace platform {

struct ReadAhead {
    std::vector<char> bytes;  // the file's bytes from start on, as last read
    off_t start = 0;
    off_t lastEnd = 0;  // where the previous read ended: a read from there goes on in order
};

// pread until size bytes or the end; 0 or the errno. It touches nothing
// but the descriptor, so that helpers may read side by side.
int ReadAt(int fd, off_t offset, char* bytes, std::size_t size, std::size_t& done);
// Reads up to count bytes at offset of fd, from the bytes read ahead where
// they hold them; a read that goes on in order reads ahead. 0 or the errno;
// done tells how many bytes came.
int ReadThrough(ReadAhead& ahead, int fd, off_t offset, void* buffer, std::size_t count,
                std::size_t& done);
// After a write or a cut: what was read ahead may be old.
void ForgetReadAhead(ReadAhead& ahead);

}  // namespace platform
