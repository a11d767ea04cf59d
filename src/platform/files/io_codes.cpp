/*
 * Translates a host errno into the DOS result code; only errno 0 gives 0, and a value without a
 * case of its own becomes 162, so a failure is not taken for success.
 */
#include <cerrno>

#include "platform/files/files.h"

namespace platform {

IoResult DosCodeFromErrno(int error) {
    switch (error) {
        case 0: return 0;
        case ENOENT: return 2;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP: return 3;
        case EMFILE:
        case ENFILE: return 4;
        // EEXIST belongs here so that CreateNew reports 5 when the file already exists.
        case EACCES:
        case EPERM:
        case EISDIR:
        case EEXIST:
        case ETXTBSY:
        case EBUSY: return 5;
        case ENOMEM: return 8;
        case EROFS: return kWriteProtected;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return 101;
        case EBADF: return 103;
        case ENXIO:
        case ENODEV:
        case EAGAIN:
        case ETIMEDOUT: return 152;  // drive or printer not ready
        case ESPIPE: return 156;     // seek error
        case EIO:
        case EPIPE: return 160;  // write fault
        default: return 162;     // general failure
    }
}

}  // namespace platform
