// Trimming of a typed or stored text before it is kept.
#pragma once

#include "platform/text.h"

namespace store {

// Removes the blanks at both ends (only blanks count); a text longer than any
// text of the program can only come from unusable data and becomes empty.
void TrimText(Text& text);

}  // namespace store
