#include "platform/files/files.h"

namespace platform {

IoResult ReplaceAndReopen(DosFile& file, const void* data, std::size_t size, std::size_t recordSize,
                          bool* replaced, InPlace inPlace) {
    bool done = false;
    IoResult code = ReplaceFile(file.name, data, size, &done, inPlace);
    if (replaced != nullptr) *replaced = done;
    if (!done) return code;
    // An open descriptor still reads the replaced content; closing it loses nothing.
    if (IsOpen(file)) Close(file);
    IoResult reopened = Reset(file, recordSize);
    return code != 0 ? code : reopened;
}

}  // namespace platform
