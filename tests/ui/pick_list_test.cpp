/*
 * Checks ui::PickList for its four kinds of list: the text it returns, the box it shows and the
 * screen it puts back. As the box is gone once PickList returns, a key hook copies the screen into
 * shownRows while the list is open, and the tests compare that copy. Pick sets the hook and
 * empties shownRows before each run.
 */
#include "ui/pick_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/console.h"
#include "store/data_state.h"
#include "support/fresh_program.h"
#include "support/master_data.h"
#include "support/test_support.h"
#include "ui/direct_video.h"
#include "ui/list_box.h"
#include "ui/windows.h"

namespace {

using testsupport::Row;

// The screen as the list box showed it at its first key.
std::vector<std::string> shownRows;

// The hook is called for a key before it takes effect, so the first call sees the list as opened.
// The test for empty keeps that picture when later keys arrive; the key itself is left unchanged.
void CaptureAtFirstKey(int&, int) {
    if (!shownRows.empty()) return;
    for (int y = 1; y <= 25; ++y) shownRows.push_back(Row(y));
}

class PickList : public ::testing::Test {
  protected:
    // Account 0 is the first entry of both account lists; account 1 follows it in kind 0 and
    // account 61 in kind 1.
    void SetUp() override {
        store::SetMasterField(store::AccountName(0), "Neutrales Konto");
        store::SetMasterField(store::AccountName(1), "Erlöse");
        store::SetMasterField(store::AccountName(61), "Miete");
        for (int m = 1; m <= 8; ++m)
            store::SetMasterField(store::MoneyAccountName(m), "G" + std::to_string(m));
        store::SetMasterField(store::StandardText(2), "Porto");
    }
    // Runs the pick list on a screen that shows before.
    Text Pick(int kind, std::string_view keys, std::string_view before = "") {
        testsupport::StartFreshProgram(keys);
        platform::Write(before);
        ui::ListBoxSettings.ListKeyHook = CaptureAtFirstKey;
        shownRows.clear();
        return ui::PickList(kind);
    }

    testsupport::MasterDataInMemory master;
};

// Accounts come back as numbers padded to 3 characters, standard texts padded to 28. Esc gives an
// empty text, while the right button chooses like Enter.
TEST_F(PickList, ReturnsTheChosenNumberOrText) {
    struct Case {
        int kind;
        const char* keys;
        std::string value;
    };
    const Case cases[] = {
        {0, "{Enter}", "0  "},
        {0, "{Down}{Enter}", "1  "},
        {0, "{End}{Enter}", "60 "},
        {1, "{Enter}", "0  "},
        {1, "{Down}{Enter}", "61 "},
        {1, "{End}{Enter}", "120"},
        {2, "{Down}{Down}{RightButton}", "3"},
        {2, "{Up}{Enter}", "8"},
        {3, "{Down}{Enter}", "Porto" + std::string(23, ' ')},
        {3, "{Enter}", std::string(28, ' ')},
        {0, "{Down}{Esc}", ""},
        {2, "{Esc}", ""},
        {3, "{Down}{Esc}", ""},
        {1, "{Space}{Down}{Space}{Up}{Space}{Down}{Enter}", "61 "},  // marks change nothing
        {2, "{Down}{LeftButton}{Enter}", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.keys);
        EXPECT_EQ(Pick(c.kind, c.keys), c.value);
    }
}

TEST_F(PickList, ShowsTheAccountsInAWideBoxAndRestoresTheScreen) {
    EXPECT_EQ(Pick(1, "{Enter}", "Formular"), "0  ");
    ASSERT_EQ(shownRows.size(), 25u);
    // Entry 1 widened to 33 characters: a box of 40 columns from column 39.
    std::string indent(38, ' ');
    EXPECT_EQ(shownRows[3].substr(0, 38), indent);
    std::string line;
    for (int k = 0; k < 38; ++k) line += "─";
    EXPECT_EQ(shownRows[3].substr(38), "┌" + line + "┐");
    EXPECT_EQ(shownRows[4], indent + "│►  [  0]  Neutrales Konto" + std::string(12, ' ') + "◄│");
    EXPECT_EQ(shownRows[5], indent + "│   [ 61]  Miete" + std::string(23, ' ') + "│");
    EXPECT_EQ(shownRows[6], indent + "│   [ 62]" + std::string(30, ' ') + "│");
    // shownRows counts from zero, so this is row 17, the 13th and last item line. Entry 1 is
    // account 0 and entry 2 is account 61, so entry 13 is account 72; the arrow tells that more
    // follow.
    EXPECT_EQ(shownRows[16], indent + "│   [ 72]" + std::string(30, ' ') + "↓");
    EXPECT_EQ(Row(1), "Formular");  // the screen is back
    EXPECT_EQ(Row(4), "");
}

TEST_F(PickList, MoneyAccountBoxFollowsTheLongestName) {
    store::SetMasterField(store::MoneyAccountName(1), "Kasse");
    Pick(2, "{Enter}");
    ASSERT_EQ(shownRows.size(), 25u);
    // Entry 1 is "1  Kasse" and 20 blanks, 28 long: the box is 35 wide, 3 to 37.
    const std::string& top = shownRows[3];
    EXPECT_EQ(top.substr(0, 2), "  ");
    EXPECT_EQ(top.substr(2, 3), "┌");
    EXPECT_EQ(top.size(), 2 + 35 * 3u);  // box-drawing glyphs are 3 bytes in UTF-8
    EXPECT_EQ(shownRows[4], "  │►  1  Kasse" + std::string(21, ' ') + "◄│");
    EXPECT_EQ(shownRows[11], "  │   8  G8" + std::string(25, ' ') + "│");  // 8 lines, no arrows
    EXPECT_EQ(shownRows[12].substr(2, 3), "└");
}

}  // namespace
