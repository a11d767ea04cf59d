// Bytes that large parts of a file are read into. The kernel copies a
// file's bytes several times faster into memory that stands at the same
// place within a cache line as the bytes stand in the file: these bytes
// begin on a cache line, for reads from offsets that are multiples of
// kReadAlignment.
#pragma once

#include <cstddef>
#include <memory>

namespace platform {

constexpr std::size_t kReadAlignment = 64;

struct ReadBuffer {
    struct Free {
        void operator()(char* bytes) const;
    };
    std::unique_ptr<char[], Free> bytes;
    std::size_t size = 0;
};

// size bytes, not set to anything.
ReadBuffer MakeReadBuffer(std::size_t size);

}  // namespace platform
