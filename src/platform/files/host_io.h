// Host file helpers shared by the file, lock and printer services.
#pragma once

#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

#include "platform/files/files.h"

namespace platform {

// open() that retries when a signal interrupts it.
int OpenRetrying(const char* path, int flags, mode_t mode = 0);
// Code of a failed open, create or delete of hostPath: a file missing in an
// existing directory is 2, a missing directory 3.
IoResult CodeForPathError(int error, const std::string& hostPath);
// Writes all bytes, through interrupted and partial writes; 0 or the errno.
int WriteAll(int fd, const void* data, std::size_t size);
// A regular file with every write bit cleared is read-only, like a DOS file
// with the read-only attribute, also for root, whom the bits do not stop.
bool IsReadOnlyFile(const struct stat& status);
// fsync of an open descriptor, through the fault seam (Sync) with path.
IoResult SyncDescriptor(int fd, const std::string& path);
// Puts a directory's entries on the disk, so that a new name survives a crash.
IoResult SyncDirectory(const std::string& directory);
// Spawn attributes for a child that starts with every signal at its default
// and none blocked, whatever this program has set; extraFlags adds more.
void InitChildAttributes(posix_spawnattr_t& attributes, short extraFlags = 0);
// Forgets what any open file read ahead of the file status names (device
// and inode), after that file was written through another descriptor.
void DropReadAhead(const struct stat& status);
// The file a name stands for: symbolic links are followed to the file they
// name, so that new content takes that file's place, in its folder, and
// every link to it sees the new content. 3 for a chain without an end.
IoResult FollowLinks(std::string& path);
// The directory part of a host path ("/" for "/x", "." for "x").
std::string DirectoryOf(const std::string& hostPath);

}  // namespace platform
