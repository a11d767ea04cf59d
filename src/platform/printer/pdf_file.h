// Storing a finished PDF on the host: written beside its place, synced,
// renamed into place, the folder synced, so that a crash leaves either the
// whole file or none. The file fault seam applies (Create, Write, Sync,
// Rename) with the host path.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/files.h"

namespace platform {

// Stores data as the file path, replacing a file there.
IoResult StorePdfFile(const std::string& path, std::string_view data);
// Stores data under the first free name of stem + ".pdf", stem + "-2.pdf",
// stem + "-3.pdf" …; never replaces a file. path tells the name taken.
IoResult StoreNewPdfFile(const std::string& stem, std::string_view data, std::string& path);

}  // namespace platform
