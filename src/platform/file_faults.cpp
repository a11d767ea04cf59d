#include "platform/file_faults.h"

#include <unistd.h>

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
    bool tearing = false;  // the write now under way is to be torn
};
NumberedFaults numbered;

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
        _exit(kCrashStatus);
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

void InjectCrashAtOp(int k, bool torn) {
    numbered.crashAt = k;
    numbered.torn = torn;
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
