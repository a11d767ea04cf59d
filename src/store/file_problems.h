// What keeps a file from being used, in a few German words (UTF-8), for the
// messages of the programs without a screen.
#pragma once

#include <string>

#include "platform/files/files.h"

namespace store {

// "nicht gefunden", "Zugriff verweigert", …; a code without words of its
// own as "nicht lesbar (Fehler N)".
std::string FileProblem(platform::IoResult code);

}  // namespace store
