#include "platform/files/file_faults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace platform {

namespace {

struct FileFault {
    FileOp op;
    IoResult code;
    std::string pathPart;  // the fault hits host paths containing this
    int skip;              // matching operations still to let through
    bool sticky;           // stays after it has hit
};

std::vector<FileFault> faults;

struct PlannedCrash {
    FileOp op;
    std::string pathPart;
    int skip;  // matching operations still to let through
};
std::vector<PlannedCrash> crashes;

// The numbered faults: operations counted from StartCountingFileOps.
struct NumberedFaults {
    bool counting = false;
    int count = 0;
    std::vector<FileOp> ops;  // the kind of each counted operation
    int faultAt = 0;          // 0: none
    IoResult code = 0;
    bool persistent = false;
    int crashAt = 0;  // 0: none
    bool torn = false;
    bool powerCut = false;
    bool tearing = false;  // the write now under way is to be torn
};
NumberedFaults numbered;

// A write not yet synced, with what its bytes replaced, for a power cut.
struct KeptWrite {
    std::string path;
    off_t offset;
    std::string before;  // the bytes there before, as far as the file reached
    off_t sizeBefore;    // the file's size before
};
std::vector<KeptWrite> unsynced;

// What a power cut takes: every write since its file's last sync, newest first.
void LoseUnsyncedWrites() {
    for (auto it = unsynced.rbegin(); it != unsynced.rend(); ++it) {
        int fd = open(it->path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) continue;
        (void)!pwrite(fd, it->before.data(), it->before.size(), it->offset);
        (void)!ftruncate(fd, it->sizeBefore);
        close(fd);
    }
}

// Counts op; true with code when the numbered fault hits it. A planned crash
// before it ends the process here, a torn write after its half.
bool TakeNumberedFault(FileOp op, IoResult& code) {
    if (!numbered.counting) return false;
    int k = ++numbered.count;
    numbered.ops.push_back(op);
    if (k == numbered.crashAt) {
        if (numbered.torn && op == FileOp::Write) {
            numbered.tearing = true;
            return false;
        }
        CrashAtOnce();
    }
    if (numbered.faultAt == 0 || k < numbered.faultAt) return false;
    if (k > numbered.faultAt && !numbered.persistent) return false;
    code = numbered.code;
    return true;
}

}  // namespace

void StartCountingFileOps() {
    numbered = NumberedFaults{};
    numbered.counting = true;
}

int CountedFileOps() { return numbered.count; }

bool CountedFileOp(int k, FileOp& op) {
    if (k < 1 || k > static_cast<int>(numbered.ops.size())) return false;
    op = numbered.ops[static_cast<std::size_t>(k - 1)];
    return true;
}

void InjectFaultAtOp(int k, IoResult code, bool persistent) {
    numbered.faultAt = k;
    numbered.code = code;
    numbered.persistent = persistent;
}

void InjectCrashAtOp(int k, bool torn, bool powerCut) {
    numbered.crashAt = k;
    numbered.torn = torn;
    numbered.powerCut = powerCut;
    unsynced.clear();
}

void CrashAtOnce() {
    if (numbered.powerCut) LoseUnsyncedWrites();
    _exit(kCrashStatus);
}

void KeepForPowerCut(int fd, std::string_view hostPath, long long offset, std::size_t size) {
    if (!numbered.powerCut || numbered.crashAt == 0) return;
    struct stat status {};
    if (fstat(fd, &status) != 0) return;
    KeptWrite kept{std::string(hostPath), static_cast<off_t>(offset), {}, status.st_size};
    if (kept.offset < status.st_size) {
        kept.before.resize(std::min<std::size_t>(size, status.st_size - kept.offset));
        ssize_t got = pread(fd, kept.before.data(), kept.before.size(), kept.offset);
        kept.before.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    unsynced.push_back(std::move(kept));
}

void SyncedForPowerCut(std::string_view hostPath) {
    std::erase_if(unsynced, [&](const KeptWrite& kept) { return kept.path == hostPath; });
}

std::size_t BytesToWrite(std::size_t size) { return numbered.tearing ? size / 2 : size; }

void InjectFileFault(FileOp op, IoResult code, std::string_view pathPart, int skip, bool sticky) {
    faults.push_back({op, code, std::string(pathPart), skip < 0 ? 0 : skip, sticky});
}

void InjectCrashAfter(FileOp op, std::string_view pathPart, int skip) {
    crashes.push_back({op, std::string(pathPart), skip < 0 ? 0 : skip});
}

void ClearFileFaults() {
    faults.clear();
    crashes.clear();
    numbered.faultAt = 0;
    numbered.crashAt = 0;
}

void CrashIfPlanned(FileOp op, std::string_view hostPath) {
    if (numbered.tearing) _exit(kCrashStatus);
    for (PlannedCrash& crash : crashes) {
        if (crash.op != op || hostPath.find(crash.pathPart) == std::string_view::npos) continue;
        if (crash.skip-- == 0) _exit(kCrashStatus);
    }
}

bool TakeFileFault(FileOp op, std::string_view hostPath, IoResult& code) {
    if (TakeNumberedFault(op, code)) return true;
    bool hit = false;
    for (auto it = faults.begin(); it != faults.end();) {
        if (it->op != op || hostPath.find(it->pathPart) == std::string_view::npos) {
            ++it;
        } else if (it->skip > 0) {
            --it->skip;
            ++it;
        } else if (hit) {
            ++it;
        } else {
            hit = true;
            code = it->code;
            it = it->sticky ? it + 1 : faults.erase(it);
        }
    }
    return hit;
}

}  // namespace platform
