#include "frame/main_loop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "main_screen_fixture.h"
#include "masterdata/master_page.h"
#include "platform/terminal/console.h"
#include "platform/terminal/script_backend.h"
#include "platform/terminal/video.h"
#include "support/master_data.h"
#include "support/test_support.h"
#include "ui/menu.h"
#include "ui/windows.h"

namespace {

using frametest::RunMainLoop;
using frametest::StartMainLoopState;
using testsupport::AttrAt;
using testsupport::Cells;
using testsupport::Row;

constexpr int kBarAttr = 0x31;     // BarFore 1 on BarBack 3
constexpr int kBarSelAttr = 0x1B;  // BarSelFore 11 on BarSelBack 9 (blue)
constexpr int kDropSelAttr = 0x1B;
constexpr int kTitleColumns[] = {2, 16, 30, 44, 58, 72};

// The one highlighted bar title, 0 when none or more than one.
int SelectedMenu() {
    int selected = 0;
    for (int m = 1; m <= 6; ++m) {
        if (AttrAt(kTitleColumns[m - 1], 1) == kBarSelAttr) {
            if (selected != 0) return 0;
            selected = m;
        }
    }
    return selected;
}

TEST(MainLoop, FirstPassShowsTheMainScreenWithMenuOneSelected) {
    StartMainLoopState("");
    EXPECT_EQ(RunMainLoop(), platform::kScriptExhaustedStatus);
    EXPECT_EQ(Row(1),
              "  Information   Stammdaten    Buchungen     Auswertung    Sonstiges     Ende");
    EXPECT_EQ(SelectedMenu(), 1);
    EXPECT_EQ(AttrAt(16, 1), kBarAttr);
    // Desktop behind everything, title area and status window in front.
    EXPECT_EQ(Cells(1, 2, 3), "░░░");
    EXPECT_EQ(AttrAt(1, 2), 0x14);
    EXPECT_EQ(Cells(10, 13, 1), "╔");
    EXPECT_EQ(Cells(71, 25, 1), "╝");
    EXPECT_EQ(Cells(3, 7, 38), "╔════════ Für Auswertungen: ═════════╗");
    EXPECT_EQ(AttrAt(12, 7), 0x70);
    EXPECT_EQ(AttrAt(3, 7), 2);
    EXPECT_EQ(Cells(4, 8, 36), " Ausgabegerät: Bildschirm           ");
    EXPECT_EQ(Cells(4, 9, 36), " Zeitraum: 01.01. - 31.12.1993      ");
    EXPECT_EQ(AttrAt(5, 9), 12);
    // The cursor is hidden while the menu runs; the stack holds screen and bar.
    EXPECT_EQ(platform::Cursor.startLine, 0x20);
    EXPECT_EQ(ui::WindowStack.level, 2);
}

TEST(MainLoop, StatusLineShowsDeviceAndPeriod) {
    struct Case {
        const char* device;
        const char* first;
        const char* last;
        std::int16_t year;
        const char* row8;
        const char* row9;
    } cases[] = {
        {"CON", "01.01.", "31.12.", 1993, "  ║ Ausgabegerät: Bildschirm           ║",
         "  ║ Zeitraum: 01.01. - 31.12.1993      ║"},
        {"LPT1", "15.03.", "30.06.", 2005, "  ║ Ausgabegerät: Drucker              ║",
         "  ║ Zeitraum: 15.03. - 30.06.2005      ║"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        StartMainLoopState("");
        reports::OutputDevice = c.device;
        reports::ReportPeriod.FirstDay = c.first;
        reports::ReportPeriod.LastDay = c.last;
        store::Year = c.year;
        frame::DrawStatusLine();
        EXPECT_EQ(Row(7), "  ╔════════ Für Auswertungen: ═════════╗");
        EXPECT_EQ(Row(8), c.row8);
        EXPECT_EQ(Row(9), c.row9);
        EXPECT_EQ(Row(10), "  ╚════════════════════════════════════╝");
        // A picture only: the window is not on the stack.
        EXPECT_EQ(ui::WindowStack.level, 0);
        EXPECT_EQ(platform::Window.left, 1);
        EXPECT_EQ(platform::Window.bottom, 25);
    }
}

TEST(MainLoop, MenuAndItemComeBackAfterAnAction) {
    // "A" drops the fourth menu; item 9 is "Ausgabegerät festlegen", whose
    // dialog takes the second Enter as the answer "screen".
    StartMainLoopState("A{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}{Enter}{Enter}");
    reports::OutputDevice = "LPT1";
    EXPECT_EQ(RunMainLoop(), platform::kScriptExhaustedStatus);
    EXPECT_EQ(reports::OutputDevice, "CON");
    EXPECT_EQ(frame::MenuNumber, 4);
    EXPECT_EQ(frame::ItemNumber, 9);
    EXPECT_EQ(SelectedMenu(), 4);
    // The third Enter dropped menu 4 again, with item 9 highlighted.
    EXPECT_EQ(Cells(45, 11, 22), "Ausgabegerät festlegen");
    EXPECT_EQ(AttrAt(45, 11), kDropSelAttr);
    EXPECT_NE(AttrAt(45, 10), kDropSelAttr);
    EXPECT_EQ(platform::Cursor.startLine, 0x20);
}

TEST(MainLoop, EscOnTheBarDrawsTheSameMainScreenAgain) {
    StartMainLoopState("{Right}{Right}");
    RunMainLoop();
    std::string before = platform::ScreenText() + platform::ScreenAttributes();

    // A drop-down closed by Esc, then Esc on the bar, three times over.
    StartMainLoopState("{Right}{Right}{Enter}{Esc}{Esc}{Esc}{Esc}");
    EXPECT_EQ(RunMainLoop(), platform::kScriptExhaustedStatus);
    EXPECT_EQ(platform::ScreenText() + platform::ScreenAttributes(), before);
    EXPECT_EQ(frame::MenuNumber, 3);
    // Every pass closed what it opened.
    EXPECT_EQ(ui::WindowStack.level, 2);
}

TEST(MainLoop, SortWithFewerThanTwoBookingsGoesStraightBack) {
    // The main screen with menu 5 selected.
    StartMainLoopState("{Left}{Left}");
    RunMainLoop();
    std::string mainScreen = platform::ScreenText() + platform::ScreenAttributes();
    for (std::int16_t count : {0, 1}) {
        SCOPED_TRACE(count);
        StartMainLoopState("{Left}{Left}{Enter}{Down}{Enter}");
        store::BookingCount = count;
        EXPECT_EQ(RunMainLoop(), platform::kScriptExhaustedStatus);
        EXPECT_EQ(platform::ScreenText() + platform::ScreenAttributes(), mainScreen);
        EXPECT_EQ(frame::ItemNumber, 2);
    }
}

TEST(MainLoop, EndEndsTheProgramWithStatusZero) {
    // Changes whose saving the user declined are lost without a further question.
    testsupport::TempDir dir;
    StartMainLoopState("E{Down}{Enter}");
    masterdata::MasterDataChanged = true;
    store::MasterDataPath = "FINORAK.STD";
    EXPECT_EQ(RunMainLoop(), 0);
    EXPECT_EQ(Row(1), "");
    EXPECT_EQ(Row(2), "FINORAK Version 1.0, von Beispiel-Softwarehaus Nordheim");
    EXPECT_EQ(AttrAt(1, 2), 0x07);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    masterdata::MasterDataChanged = false;
}

TEST(MainLoop, ActionRunsOnAClearedScreenWithTheCursorBack) {
    // "FINORAK-Info" waits for a key on its own full-screen window.
    StartMainLoopState("{Enter}{Enter}");
    std::uint16_t shape = ui::SavedCursorShape;
    EXPECT_EQ(RunMainLoop(), platform::kScriptExhaustedStatus);
    EXPECT_EQ(Cells(30, 1, 22), " FINORAK-Programminfo ");
    EXPECT_EQ(platform::Cursor.startLine, shape >> 8);
    EXPECT_EQ(platform::Cursor.endLine, shape & 0xFF);
    // Main screen closed: the action's window is the only one.
    EXPECT_EQ(ui::WindowStack.level, 1);
}

}  // namespace

namespace {

TEST(MainLoop, MasterDataItemsOpenTheirPages) {
    testsupport::MasterDataInMemory master;
    struct Case {
        int item;
        const char* title;  // header row 3
        const char* first;  // the first field's label, row 8
    } cases[] = {
        {1, "Allgemeine S T A M M D A T E N  ändern", nullptr},
        {2, "Einnahmekonten  1..30", "Konto 1:"},
        {3, "Einnahmekonten 31..60", "Konto 31:"},
        {4, "Ausgabekonten 61..90", "Konto 61:"},
        {5, "Ausgabekonten 91..120", "Konto 91:"},
        {6, "G e l d b e s t a n d k o n t e n", nullptr},
        {7, "B U C H U N G S T E X T E", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        std::string keys = "S";
        for (int i = 1; i < c.item; ++i) keys += "{Down}";
        StartMainLoopState(keys + "{Enter}");
        EXPECT_EQ(RunMainLoop(), platform::kScriptExhaustedStatus);
        EXPECT_EQ(Row(3).rfind(std::string("║") + c.title, 0), 0u) << Row(3);
        if (c.first != nullptr) {
            EXPECT_EQ(Cells(4, 8, static_cast<int>(std::string(c.first).size())), c.first);
        }
    }
}

}  // namespace
