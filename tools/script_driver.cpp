// Runs FINORAK headless from a key script:
//   finorak-script --keys FILE [--dump FILE] [--date YYYY-MM-DD] [-- program arguments]
// Screens go to the dump file as text (and FILE.attr as attributes); when the
// script runs out while the program waits, the run ends with status 250.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frame/program.h"
#include "platform/system.h"
#include "platform/terminal/script_backend.h"

namespace {

// The backend made from the options, until the program's start installs it.
std::unique_ptr<platform::Backend> scriptBackend;

bool InstallScriptBackend() {
    platform::InstallBackend(std::move(scriptBackend));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    platform::ScriptOptions options;
    std::vector<char*> programArgs{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--keys") == 0 && i + 1 < argc) {
            std::ifstream in(argv[++i], std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "finorak-script: cannot read %s\n", argv[i]);
                return 2;
            }
            std::stringstream text;
            text << in.rdbuf();
            options.keys = text.str();
        } else if (std::strcmp(argv[i], "--dump") == 0 && i + 1 < argc) {
            options.dumpPath = argv[++i];
        } else if (std::strcmp(argv[i], "--date") == 0 && i + 1 < argc) {
            int y = 0, m = 0, d = 0;
            if (std::sscanf(argv[++i], "%d-%d-%d", &y, &m, &d) != 3) {
                std::fprintf(stderr, "finorak-script: bad date %s\n", argv[i]);
                return 2;
            }
            platform::SetToday({y, m, d});
        } else if (std::strcmp(argv[i], "--") == 0) {
            programArgs.insert(programArgs.end(), argv + i + 1, argv + argc);
            break;
        } else {
            std::fprintf(
                stderr,
                "usage: finorak-script --keys FILE [--dump FILE] [--date YYYY-MM-DD] [-- ARGS]\n");
            return 2;
        }
    }
    std::string error;
    scriptBackend = platform::MakeScriptBackend(options, error);
    if (!scriptBackend) {
        std::fprintf(stderr, "finorak-script: key script: %s\n", error.c_str());
        return 2;
    }
    // The same start as the program on a terminal, signal handling included.
    return frame::ProgramMain(static_cast<int>(programArgs.size()), programArgs.data(),
                              InstallScriptBackend);
}
