// The pull-down menu: a bar of six titles on row 1, each with a drop-down list.
#pragma once

#include <cstdint>
#include <string_view>

namespace ui {

constexpr int kMenuCount = 6;
constexpr int kMenuSlots = 23;  // slot 0 unused; a list ends at the first "#" from slot 2 on

// The menu texts: titles with their own blanks around them, items of at most
// 25 characters, " " for a separator line, "#" after the last item.
struct MenuTextTable {
    std::string_view titles[kMenuCount + 1];             // 1..6
    std::string_view items[kMenuCount + 1][kMenuSlots];  // [menu][1..22]
};

// False when the user chose an item, true when he left the bar with Esc.
extern bool MenuCancelled;

// The menu module's start step: the tables built from the texts, nothing cancelled.
void BuildMenuTables(const MenuTextTable& texts);
// Runs the menu from (menu, item); returns the choice in both.
void MainMenu(std::int16_t& menu, std::int16_t& item);

}  // namespace ui
