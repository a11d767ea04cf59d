// The temporary files beside a data file that a save or a creation writes
// before the file takes its name, and the removal of those an ended program
// left behind.
#pragma once

#include <string>

#include "platform/files/files.h"

namespace platform {

// Creates a new file beside target under a name no other file has:
// target + ".~" + process id + "-" + serial number. Code 5 when no free name
// was found, else the code of the failed creation.
IoResult CreateTemporary(const std::string& target, std::string& temporary, int& fd);
// Removes in the directory the temporaries of the files for which
// isDataFile holds whose program has ended; a file of a program still
// running is left alone.
void RemoveLeftoverTemporaries(const std::string& directory,
                               bool (*isDataFile)(std::string_view name));

}  // namespace platform
