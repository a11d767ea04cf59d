// A PDF file on the host while its document is written: into a temporary
// file beside its place, synced and renamed into place when whole, the
// folder synced, so that a crash leaves either the whole file or none; or
// straight into a device, a pipe or standard output. The file fault seam
// applies (Create, Write once per file, Sync, Rename) with the host path.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/files.h"

namespace platform {

struct PdfFile {
    std::string target;     // the host path the file is for
    std::string temporary;  // the file written beside it, empty when written straight
    int fd = -1;            // while open
    IoResult failure = 0;   // the first write that failed
    bool asked = false;     // the seam was asked for this file's writes
};

// Starts the file for target (a regular file or none yet): a new temporary
// file beside it.
IoResult CreatePdfFile(PdfFile& file, const std::string& target);
// Starts writing straight into fd (a device, a pipe), named target.
void WritePdfStraight(PdfFile& file, int fd, const std::string& target);
// The sink of the document: appends the bytes; a failure is kept.
bool TakePdfBytes(void* file, std::string_view bytes);
// Ends the file: the temporary replaces a file at target; the code of the
// first failure, and on failure no file is left.
IoResult StorePdfFile(PdfFile& file);
// Ends the file under the first free name of stem + ".pdf", stem + "-2.pdf",
// stem + "-3.pdf" …; never replaces a file. path tells the name taken.
IoResult StoreNewPdfFile(PdfFile& file, const std::string& stem, std::string& path);
// Gives the file up: closed, the temporary removed.
void DropPdfFile(PdfFile& file);

}  // namespace platform
