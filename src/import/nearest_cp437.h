// Texts from outside (bank statements, the rules file) in code page 437, the
// way the books store them.
#pragma once

#include <string_view>

#include "platform/text.h"

namespace import {

// UTF-8 in code page 437: a character the code page lacks becomes its
// nearest ("€" gives "EUR", "„" gives '"', "Š" gives 'S'), a control
// character or line break a blank, anything without a near character '?'.
// Invalid UTF-8 bytes become '?'. Never yields a control byte.
Text NearestCp437(std::string_view utf8);

// The text for matching: capitals as small letters, umlauts and ß folded
// ("Ä" and "ä" give "ae", "ß" gives "ss").
Text FoldForMatch(std::string_view cp437);

// Blanks trimmed at both ends and runs of blanks made one.
Text SquashBlanks(std::string_view cp437);

}  // namespace import
