// The six menus with their items.
#pragma once

#include "ui/menu.h"

namespace frame {

extern const ui::MenuTextTable MenuTree;

}  // namespace frame
