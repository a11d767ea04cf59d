#include "platform/terminal/backend.h"

#include <string>

#include "platform/system.h"
#include "platform/terminal/script_backend.h"

namespace platform {

namespace {
// Invariant: always holds a backend once ActiveBackend() has been called; a
// program part used without an entry (a unit test) gets an empty script.
std::unique_ptr<Backend> installed;

void ShutdownActiveBackend() { ActiveBackend().Shutdown(); }

}  // namespace

Backend& ActiveBackend() {
    if (!installed) {
        std::string noError;  // an empty script always parses
        InstallBackend(MakeScriptBackend({}, noError));
    }
    return *installed;
}

void InstallBackend(std::unique_ptr<Backend> backend) {
    installed = std::move(backend);
    SetScreenShutdown(ShutdownActiveBackend);
}

}  // namespace platform
