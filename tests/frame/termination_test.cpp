/*
 * Ends the program with several codes and checks the exit status and the closing screen. EndWith
 * prepares a used screen, installs the termination code and ends the program inside RunUntilEnd,
 * which hands back the status so that the test can go on and read the screen.
 */
#include "frame/termination.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/system.h"
#include "platform/terminal/console.h"
#include "platform/terminal/video.h"
#include "support/test_support.h"

namespace {

using testsupport::Row;

int EndWith(std::int16_t code) {
    testsupport::UseKeys("");
    // Stands in row 1, so the empty row 1 expected later proves that the screen was cleared.
    platform::Write("screen before the end");
    frame::InitTermination();
    return testsupport::RunUntilEnd([code] { platform::EndProgram(code); });
}

TEST(Termination, ExitScreenAndStatusByCode) {
    struct Case {
        std::int16_t code;
        // The low byte of the code: 300 - 256 = 44 and 301 - 256 = 45.
        int status;
        const char* reason;  // empty: no reason line
    } cases[] = {
        {0, 0, ""},
        {1, 1, ""},
        {300, 44, "Programm abgebrochen, weil zu viele Dateien geöffnet!"},
        {301, 45, "Programm wurde vom Bediener mit ENDE abgebrochen!"},
        {203, 203, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(EndWith(c.code), c.status);
        EXPECT_EQ(Row(1), "");
        // Every code but 0 adds an empty line, after the reason line if there is one.
        int noticeRow = c.code == 0 ? 2 : *c.reason ? 4 : 3;
        if (*c.reason) {
            EXPECT_EQ(Row(2), c.reason);
        }
        // Row 3 for code 300, below its reason, and row 2 for code 1, which has none.
        EXPECT_EQ(Row(noticeRow - 1), "");
        EXPECT_EQ(Row(noticeRow), "FINORAK Version 1.0, von Beispiel-Softwarehaus Nordheim");
        EXPECT_EQ(Row(noticeRow + 2), "");
        EXPECT_EQ(Row(noticeRow + 1), "Einnahme-/Überschußbuchhaltung für Betriebe und Vereine");
        EXPECT_EQ(platform::Cursor.row, noticeRow + 3);  // the prompt follows below
        EXPECT_EQ(testsupport::AttrAt(1, noticeRow), 0x07);
    }
}

// "FINORAK Version 1.0, von " takes 25 characters, so a version text of another length moves the
// name and has to change the cut as well.
TEST(Termination, NoticeGivesTheDefaultCompanyName) {
    // Characters 26 to 55 become the company name of new master data.
    EXPECT_EQ(platform::Cp437ToUtf8(frame::ProgramNotice.substr(25, 30)),
              "Beispiel-Softwarehaus Nordheim");
}

}  // namespace
