// The six menus with their items, and what each item runs.
#pragma once

#include <cstdint>

#include "ui/menu.h"

namespace frame {

// The texts the menu module builds its tables from.
ui::MenuTextTable MenuTexts();
// Runs the action of item (counting only the selectable lines) of menu, as
// the menu module returns them; a choice outside the tree runs nothing.
void RunMenuItem(std::int16_t menu, std::int16_t item);

}  // namespace frame
