// The titles of the income and the expense table.
#pragma once

#include <string_view>

namespace reports {

// Indexed by kind: 0 income, 1 expense; 18 characters each.
inline constexpr std::string_view KindCaptions[2] = {"E I N N A H M E N ", "A U S G A B E N   "};

}  // namespace reports
