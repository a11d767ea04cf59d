#include "platform/files/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/cp437.h"

namespace platform {

namespace {

// One directory or file name of a path. Names taken from the host (the
// current or the home directory) are UTF-8 and exact; names the user typed
// are code page 437 and are looked up on the host.
struct PathPart {
    std::string name;
    bool fromHost;
};

struct ParsedPath {
    std::vector<PathPart> parts;
    bool endsWithSeparator = false;
};

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char UpperCp437(char c) {
    switch (static_cast<unsigned char>(c)) {
        case 0x84: return static_cast<char>(0x8E);  // ä
        case 0x94: return static_cast<char>(0x99);  // ö
        case 0x81: return static_cast<char>(0x9A);  // ü
        case 0x86: return static_cast<char>(0x8F);  // å
        case 0x91: return static_cast<char>(0x92);  // æ
        case 0x87: return static_cast<char>(0x80);  // ç
        case 0x82: return static_cast<char>(0x90);  // é
        case 0xA4: return static_cast<char>(0xA5);  // ñ
        default: return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
}

Text UpperText(std::string_view text) {
    Text upper(text);
    for (char& c : upper) c = UpperCp437(c);
    return upper;
}

void AppendHostParts(const std::string& hostPath, std::vector<PathPart>& parts) {
    std::size_t start = 0;
    while (start <= hostPath.size()) {
        std::size_t slash = hostPath.find('/', start);
        if (slash == std::string::npos) slash = hostPath.size();
        if (slash > start) parts.push_back({hostPath.substr(start, slash - start), true});
        start = slash + 1;
    }
}

// Drive, root, home and current directory, then the typed names with "."
// and ".." resolved.
IoResult ParsePath(std::string_view dosName, ParsedPath& parsed) {
    std::string_view rest = dosName;
    bool hasDrive = rest.size() >= 2 && rest[1] == ':';
    if (hasDrive) {
        if (rest[0] != 'C' && rest[0] != 'c') return kInvalidDrive;
        rest.remove_prefix(2);
    }
    if (!rest.empty() && IsSeparator(rest[0])) {
        // from the root
    } else if (!hasDrive && !rest.empty() && rest[0] == '~' &&
               (rest.size() == 1 || IsSeparator(rest[1]))) {
        const char* home = std::getenv("HOME");
        AppendHostParts(home != nullptr ? home : "/", parsed.parts);
        rest.remove_prefix(1);
    } else {
        char* current = getcwd(nullptr, 0);
        if (current == nullptr) return kPathNotFound;
        AppendHostParts(current, parsed.parts);
        std::free(current);
    }
    std::size_t start = 0;
    while (start < rest.size()) {
        std::size_t end = start;
        while (end < rest.size() && !IsSeparator(rest[end])) ++end;
        std::string_view name = rest.substr(start, end - start);
        // A colon stands only after the drive letter; a name with one is no path.
        if (name.find(':') != std::string_view::npos) return kPathNotFound;
        if (name == "..") {
            if (!parsed.parts.empty()) parsed.parts.pop_back();
        } else if (!name.empty() && name != ".") {
            parsed.parts.push_back({std::string(name), false});
        }
        start = end + 1;
    }
    parsed.endsWithSeparator = !rest.empty() && IsSeparator(rest.back());
    return 0;
}

// The comparison form of a host name, or false when the name has characters
// that code page 437 cannot show (no typed name can mean it).
bool FoldedHostName(const std::string& hostName, Text& folded) {
    Text cp = Utf8ToCp437(hostName);
    if (Cp437ToUtf8(cp) != hostName) return false;
    folded = UpperText(cp);
    return true;
}

// The names of one host directory by their comparison form, each with its
// first host spelling. A folder of thousands of files is read once and kept
// while its modification time stays the same, so that a name typed in other
// capitals costs one stat of the folder, not a read of it. A folder changed
// within two seconds before its read may change again within the same tick
// of its clock, so it is read again until it has been quiet; a folder that
// changed since its read (such as /tmp, which others change all the time)
// is read again only when the name looked for is not in it as read.
struct FolderNames {
    timespec modified{};
    bool settled = false;  // modified well before it was read
    std::unordered_map<Text, std::string> byFolded;
};

// Whether the spelling of folded that names hold is still in directory.
bool StillThere(const FolderNames& names, const std::string& directory, const Text& folded) {
    auto match = names.byFolded.find(folded);
    struct stat status {};
    return match != names.byFolded.end() &&
           lstat((directory == "/" ? "/" : directory + "/").append(match->second).c_str(),
                 &status) == 0;
}

const FolderNames* NamesIn(const std::string& directory, const Text& wanted) {
    static std::unordered_map<std::string, FolderNames> folders;
    struct stat status {};
    if (stat(directory.c_str(), &status) != 0) return nullptr;
    auto [it, added] = folders.try_emplace(directory);
    FolderNames& names = it->second;
    bool unchanged = names.modified.tv_sec == status.st_mtim.tv_sec &&
                     names.modified.tv_nsec == status.st_mtim.tv_nsec;
    if (!added && ((unchanged && names.settled) || StillThere(names, directory, wanted)))
        return &names;
    DIR* dir = opendir(directory.c_str());
    if (dir == nullptr) {
        folders.erase(it);
        return nullptr;
    }
    names.modified = status.st_mtim;
    names.settled = std::time(nullptr) > status.st_mtim.tv_sec + 2;
    names.byFolded.clear();
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        Text folded;
        if (name == "." || name == ".." || !FoldedHostName(name, folded)) continue;
        auto [spelling, fresh] = names.byFolded.try_emplace(folded, name);
        // Several spellings of one name: take the same one every time.
        if (!fresh && name < spelling->second) spelling->second = name;
    }
    closedir(dir);
    return &names;
}

// The host spelling of a typed name in the host directory: the exact name
// if it exists, else the first case-insensitive match, else the name itself.
std::string FindOnHost(const std::string& directory, const Text& typed, bool& found) {
    std::string exact = Cp437ToUtf8(typed);
    std::string path = (directory == "/" ? "" : directory) + "/" + exact;
    struct stat status {};
    found = lstat(path.c_str(), &status) == 0;
    if (found) return exact;
    Text folded = UpperText(typed);
    const FolderNames* names = NamesIn(directory, folded);
    if (names == nullptr) return exact;
    auto match = names->byFolded.find(folded);
    found = match != names->byFolded.end();
    return found ? match->second : exact;
}

}  // namespace

IoResult FullPath(std::string_view dosName, Text& fullPath) {
    ParsedPath parsed;
    IoResult code = ParsePath(dosName, parsed);
    if (code != 0) return code;
    fullPath = "C:";
    for (const PathPart& part : parsed.parts) {
        fullPath += '\\';
        fullPath += UpperText(part.fromHost ? Utf8ToCp437(part.name) : part.name);
    }
    if (parsed.parts.empty() || parsed.endsWithSeparator) fullPath += '\\';
    return 0;
}

IoResult HostPath(std::string_view dosName, std::string& hostPath) {
    ParsedPath parsed;
    IoResult code = ParsePath(dosName, parsed);
    if (code != 0) return code;
    // The common case: the path exists as written, found in one lstat.
    hostPath.clear();
    for (const PathPart& part : parsed.parts)
        hostPath += '/' + (part.fromHost ? part.name : Cp437ToUtf8(part.name));
    struct stat status {};
    if (hostPath.empty() || lstat(hostPath.c_str(), &status) == 0) {
        if (hostPath.empty()) hostPath = "/";
        return 0;
    }
    hostPath.clear();
    bool exists = true;  // below a missing directory nothing is looked up
    for (const PathPart& part : parsed.parts) {
        std::string directory = hostPath.empty() ? "/" : hostPath;
        std::string name = part.name;
        if (!part.fromHost)
            name = exists ? FindOnHost(directory, part.name, exists) : Cp437ToUtf8(part.name);
        hostPath += '/';
        hostPath += name;
    }
    if (hostPath.empty()) hostPath = "/";
    return 0;
}

}  // namespace platform
