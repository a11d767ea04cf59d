#include "platform/terminal/backend.h"

#include <string>

#include "platform/terminal/script_backend.h"

namespace platform {

namespace {
// Invariant: always holds a backend once ActiveBackend() has been called; a
// program part used without an entry (a unit test) gets an empty script.
std::unique_ptr<Backend> installed;
}  // namespace

Backend& ActiveBackend() {
    if (!installed) {
        std::string noError;  // an empty script always parses
        installed = MakeScriptBackend({}, noError);
    }
    return *installed;
}

void InstallBackend(std::unique_ptr<Backend> backend) { installed = std::move(backend); }

}  // namespace platform
