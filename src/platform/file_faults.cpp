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

}  // namespace

void InjectFileFault(FileOp op, IoResult code, std::string_view pathPart, int skip, bool sticky) {
    faults.push_back({op, code, std::string(pathPart), skip < 0 ? 0 : skip, sticky});
}

void InjectCrashAfter(FileOp op, std::string_view pathPart, int skip) {
    crashes.push_back({op, std::string(pathPart), skip < 0 ? 0 : skip});
}

void ClearFileFaults() {
    faults.clear();
    crashes.clear();
}

void CrashIfPlanned(FileOp op, std::string_view hostPath) {
    for (PlannedCrash& crash : crashes) {
        if (crash.op != op || hostPath.find(crash.pathPart) == std::string_view::npos) continue;
        if (crash.skip-- == 0) _exit(kCrashStatus);
    }
}

bool TakeFileFault(FileOp op, std::string_view hostPath, IoResult& code) {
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
