// The DOS view of the host: the host is drive C:, "\" and "/" both separate,
// components are looked up case-insensitively, code page 437 names become
// UTF-8 on the host, and "~" at the start is the home directory.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/files.h"
#include "platform/text.h"

namespace platform {

// DOS full path of a name: drive, absolute directory and name with "." and
// ".." resolved, in capitals (for example C:\HOME\ANNA\FINORAK.STD).
// Code 15 for a drive other than C:.
IoResult FullPath(std::string_view dosName, Text& fullPath);
// Host path of a DOS name: each existing component found case-insensitively
// (exact match first); components that do not exist keep the given spelling.
IoResult HostPath(std::string_view dosName, std::string& hostPath);

}  // namespace platform
