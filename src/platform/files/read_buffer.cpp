/*
 * Allocates raw bytes with the aligned operator new[] and pairs them with a deleter that passes
 * the same alignment, as the language requires.
 */
#include "platform/files/read_buffer.h"

#include <new>

namespace platform {

void ReadBuffer::Free::operator()(char* bytes) const {
    ::operator delete[](bytes, std::align_val_t(kReadAlignment));
}

ReadBuffer MakeReadBuffer(std::size_t size) {
    ReadBuffer buffer;
    buffer.bytes.reset(static_cast<char*>(
        ::operator new[](size > 0 ? size : 1, std::align_val_t(kReadAlignment))));
    buffer.size = size;
    return buffer;
}

}  // namespace platform
