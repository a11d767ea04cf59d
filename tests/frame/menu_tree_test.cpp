/*
 * Drops down each of the six menus from a fresh main screen and compares the frame and the item
 * texts with a table of expected names. The frame's position and size are computed from the menu
 * number and the items, so a renamed or added item needs a change only in the table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "main_screen_fixture.h"
#include "platform/terminal/script_backend.h"
#include "support/test_support.h"

namespace {

using testsupport::AttrAt;
using testsupport::Cells;

TEST(MenuTree, EveryMenuDropsDownWithItsItems) {
    const std::vector<std::vector<std::string>> menus = {
        {"FINORAK-Info", "Bedienungshinweise", "Handbuch drucken", "Gründer-Handbuch",
         "BWL-Handbuch"},
        {"Allgemeine Stammdaten", "Einnahmekonten  1..30", "Einnahmekonten 31..60",
         "Ausgabekonten 61..90", "Ausgabekonten 91..120", "Geldbestandkonten", "Buchungstexte"},
        {"Neue Buchungen", "Buchung ändern", "Fehler suchen"},
        {"Geld-Einnahmen", "Geld-Ausgaben", "Gesamtergebnis", "Einnahmen/Ausgaben/Gesamt",
         "Einzelnes E/A-Konto", "Summen der E/A-Konten", "Bankkonten", "Auswertungszeitraum",
         "Ausgabegerät festlegen"},
        {"Buchungen Suchen", "Sortieren (Datum)"},
        {"DOS", "Ende"},
    };
    for (int m = 1; m <= 6; ++m) {
        SCOPED_TRACE(m);
        const auto& items = menus[m - 1];
        std::size_t longest = 0;
        for (const auto& item : items)
            longest = std::max(longest, platform::Utf8ToCp437(item).size());
        frametest::StartMainLoopState("{Enter}");
        // Chosen after the fresh start, so the bar opens on menu m and the single Enter drops it.
        frame::MenuNumber = static_cast<std::int16_t>(m);
        EXPECT_EQ(frametest::RunMainLoop(), platform::kScriptExhaustedStatus);

        // The frame spans one blank either side of the longest item.
        int left = 14 * m - 13;
        // Menus start 14 columns apart. Menu 6 begins at column 71; its longest item has 4
        // characters, so the right border is at 71 + 4 + 3 = 78, and two items put the bottom in
        // row 5.
        int right = left + static_cast<int>(longest) + 3;
        int bottom = 2 + static_cast<int>(items.size()) + 1;
        EXPECT_EQ(Cells(left, 2, 1), "╔");
        EXPECT_EQ(Cells(right, 2, 1), "╗");
        EXPECT_EQ(Cells(left, bottom, 1), "╚");
        EXPECT_EQ(Cells(right, bottom, 1), "╝");
        for (std::size_t i = 0; i < items.size(); ++i) {
            int row = 3 + static_cast<int>(i);
            int width = static_cast<int>(longest) + 2;
            std::string expected = " " + items[i];
            // Lengths are taken in CP437, where a character is one byte and one cell; in UTF-8
            // "Gründer" would count 8 instead of 7. The longest item gets exactly one blank behind
            // it.
            expected += std::string(width - 1 - platform::Utf8ToCp437(items[i]).size(), ' ');
            EXPECT_EQ(Cells(left + 1, row, width), expected) << "item " << i + 1;
        }
        EXPECT_EQ(AttrAt(left + 2, 3), 0x1B);  // the first item highlighted
    }
}

}  // namespace
