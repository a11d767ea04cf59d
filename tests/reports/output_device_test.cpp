/*
 * Checks how output is switched between screen and printer, and how rules, stored text and pauses
 * then behave on each. The dialog tests queue keys, run the dialog and look at what it leaves
 * behind: the globals OutputDevice and PageLength, the bytes that reached the printer, and the
 * screen. The later tests set OutputDevice directly, because the print routines choose their path
 * from it. Faults and keys have to be in place before the run, since the code under test meets
 * them while it runs.
 */
#include "reports/output_device.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files/files.h"
#include "platform/terminal/console.h"
#include "report_fixture.h"
#include "reports/print_lines.h"
#include "support/test_support.h"
#include "ui/windows.h"

namespace {

using reporttest::ReportTest;
using testsupport::Row;

TEST(ParsePrinterCodes, GivesTheLowByteOfEveryCode) {
    struct Case {
        // Both are std::string because expected bytes may contain a zero, at which a plain C
        // string would end; those literals therefore carry an explicit length.
        std::string codes, bytes;
    };
    // A token that is no number, an empty one included, still yields a zero byte, so later codes
    // keep their place. A slash at the very end opens no further token: "27/" gives one byte.
    // Larger numbers are reduced to their low byte: 283 - 256 = 27. In the last case 78 blanks and
    // "1/" fill the 80 characters, leaving only the code 1.
    const Case cases[] = {
        {"27/64/27/77", "\x1b\x40\x1b\x4d"},
        {"27//77", std::string("\x1b\0\x4d", 3)},
        {"27 /77", std::string("\0\x4d", 2)},  // a blank in the token: no number
        {" 27/77", "\x1b\x4d"},
        {"283", "\x1b"},
        {"-1", "\xff"},
        {"27/", "\x1b"},
        {"/", std::string("\0", 1)},
        {"", ""},
        {"70000/27", std::string("\0\x1b", 2)},  // beyond 16 bits: no number either
        {"x/27", std::string("\0\x1b", 2)},
        // Only the first 80 characters count: the 27 behind them is cut off.
        {std::string(78, ' ') + "1/27", "\x01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reports::ParsePrinterCodes(c.codes), c.bytes) << '"' << c.codes << '"';
}

class DeviceDialog : public ReportTest {
  protected:
    // Gives -1 when the dialog returned by itself, and kScriptExhaustedStatus when it still waited
    // for a key after the last one given.
    int Choose(std::string_view keys) {
        Keys(keys);
        return Run([] { reports::SelectOutputDevice(true); });
    }
};

TEST_F(DeviceDialog, DInEitherCaseSelectsAndInitialisesThePrinter) {
    for (const char* key : {"D", "d"}) {
        SCOPED_TRACE(key);
        reports::OutputDevice = "CON";
        ASSERT_EQ(Choose(key), -1);
        EXPECT_EQ(reports::OutputDevice, "LPT1");
        EXPECT_EQ(reports::PageLength, 63);
        // The carriage return goes out ahead of the codes. The second key expects these same bytes
        // again, so Printed must hand over only what was sent since its last call.
        EXPECT_EQ(Printed(), "\r\x1b@\x1bM");
        EXPECT_EQ(ui::WindowStack.level, 0);
        EXPECT_EQ(Row(5), "");  // the screen beneath is back
    }
}

TEST_F(DeviceDialog, AnyOtherKeySelectsTheScreenAndSendsNothing) {
    for (const char* key : {"B", "{Esc}", "{F1}", "{Enter}"}) {
        SCOPED_TRACE(key);
        // Starting from the printer's values shows that the dialog sets both globals itself rather
        // than leaving them as they were.
        reports::OutputDevice = "LPT1";
        reports::PageLength = 63;
        ASSERT_EQ(Choose(key), -1);
        EXPECT_EQ(reports::OutputDevice, "CON");
        EXPECT_EQ(reports::PageLength, 23);
        EXPECT_EQ(Printed(), "");
    }
}

TEST_F(DeviceDialog, ShowsItsTextsAndThePrinterNote) {
    ASSERT_EQ(Choose("{Dump}"), platform::kScriptExhaustedStatus);
    EXPECT_EQ(Row(5),
              "    ╔══════════════════════ Wahl des Ausgabegeräts ═══════════════════════╗");
    EXPECT_EQ(Row(7),
              "    ║Druckerausgaben auf LPT1 erfolgen in Schmalschrift mit               ║");
    EXPECT_EQ(Row(10),
              "    ║Der Bildschirm kann jedoch nur für 80 Zeichen/Zeile darstellen.      ║");
    EXPECT_EQ(Row(13),
              "    ║Ausgabegerät (D = Drucker, andere Taste = Bildschirm) ?              ║");
    // The column comes before the row: these are the frame's corner, the first letter of the text
    // and a letter of the title.
    EXPECT_EQ(testsupport::AttrAt(5, 5), 17);
    EXPECT_EQ(testsupport::AttrAt(6, 7), 26);
    EXPECT_EQ(testsupport::AttrAt(30, 5), 112);

    // The printer fails, so its ErrorBox waits above the initialisation note.
    platform::InjectFileFault(platform::FileOp::Write, 160, "printer.prn", 0, true);
    // No Esc follows the "d", so the run ends with the ErrorBox open and the note beneath it can
    // still be read.
    ASSERT_EQ(Choose("d"), platform::kScriptExhaustedStatus);
    EXPECT_EQ(Row(6),
              "    ║                                                                     ║");
    EXPECT_EQ(Row(7),
              "    ║Drucker wird initialisiert ...                                       ║");
    EXPECT_EQ(Row(9),
              "    ║Bitte schalten Sie den Drucker auf ON-LINE-Betrieb!                  ║");
    EXPECT_NE(Row(23).find("║ >>>  Schreibfehler beim Zugriff auf ein Gerät  <<<"),
              std::string::npos)
        << Row(23);
}

TEST_F(DeviceDialog, AFailingPrinterIsShownAndGivesTheScreenAgain) {
    struct Case {
        platform::IoResult code;
        int skip;  // writes that succeed before the failure
        const char* printed;
    };
    // The carriage return fails, or the codes behind it.
    const Case cases[] = {{152, 0, ""}, {159, 1, "\r"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        platform::InjectFileFault(platform::FileOp::Write, c.code, "printer.prn", c.skip);
        // Esc answers the ErrorBox; the dialog then has to finish without asking again, with both
        // windows closed.
        ASSERT_EQ(Choose("D{Esc}"), -1);
        EXPECT_EQ(reports::OutputDevice, "CON");
        EXPECT_EQ(reports::PageLength, 23);
        EXPECT_EQ(Printed(), c.printed);
        EXPECT_EQ(ui::WindowStack.level, 0);
    }
    // The ErrorBox takes only Esc: without it the dialog is still waiting.
    platform::InjectFileFault(platform::FileOp::Write, 152, "printer.prn");
    EXPECT_EQ(Choose("D{Enter}"), platform::kScriptExhaustedStatus);
    EXPECT_NE(Row(23).find("║ >>>  Das Laufwerk oder der Drucker ist nicht betriebsbereit!  <<<"),
              std::string::npos)
        << Row(23);
}

TEST_F(DeviceDialog, APrinterThatCannotBeOpenedIsAFailureToo) {
    // The directory "missing" does not exist, so the file cannot be created. The variable is set
    // before PrinterOpen so that the opening meets this path.
    setenv("FINORAK_LPT1", (dir_.path() / "missing" / "out.prn").c_str(), 1);
    platform::PrinterOpen();
    ASSERT_EQ(Choose("D{Esc}"), -1);
    EXPECT_EQ(reports::OutputDevice, "CON");
}

TEST_F(ReportTest, RulesAreScreenWideOrMarginAndWidthOnThePrinter) {
    // The widths 88 and 20 are both ignored on the screen, where a rule is 79 characters long.
    reports::PrintRule(88, '-');
    reports::PrintRule(20, '\xcd');
    EXPECT_EQ(Row(1), std::string(79, '-'));
    std::string doubleRule;
    // In UTF-8 this character takes several bytes, so the string constructor that repeats one char
    // cannot build the rule.
    for (int i = 0; i < 79; ++i) doubleRule += "═";
    EXPECT_EQ(Row(2), doubleRule);
    EXPECT_EQ(Printed(), "");
    EXPECT_EQ(reports::PrintMargin(), "");

    reports::OutputDevice = "LPT1";
    EXPECT_EQ(reports::PrintMargin(), "       ");
    reports::PrintRule(88, '-');
    reports::PrintRule(79, '\xf9');
    EXPECT_EQ(Printed(), std::string(7, ' ') + std::string(88, '-') + "\r\n" + std::string(7, ' ') +
                             std::string(79, '\xf9') + "\r\n");
    EXPECT_EQ(Row(3), "");  // nothing on the screen
}

// Every byte below the blank prints as a blank wherever it stands in a
// stored line, inside an eight-byte word or in the short rest behind the
// last; every other byte, the high half of the code page included, prints
// as it is.
TEST_F(ReportTest, AStoredLinePrintsEveryControlByteAsABlank) {
    reports::OutputDevice = "LPT1";
    // The blank is the lowest byte left alone. Bytes from 0x80 up are negative where char is
    // signed, so a signed comparison with the blank would wrongly replace them.
    const std::string others = std::string("\x20\x7f\x80\x9f\xa0\xe1\xff", 7) + "Zeile 1";
    EXPECT_EQ(reports::PrintStoredLine(others), 0);
    EXPECT_EQ(Printed(), others + "\r\n");
    // Lengths 1 and 7 have only a short rest, 8 and 16 only whole words, 9 and 19 both, with a
    // rest of one and three bytes.
    for (std::size_t length : {1, 7, 8, 9, 16, 19}) {
        for (std::size_t at = 0; at < length; ++at) {
            for (char control : {'\0', '\x1b', '\x1f'}) {
                // The filler has its high bit set, so a replacement that spilled into a
                // neighbouring byte would show.
                std::string line(length, '\xb3');
                line[at] = control;
                std::string printed(length, '\xb3');
                printed[at] = ' ';
                SCOPED_TRACE(testing::Message() << length << " bytes, control at " << at);
                EXPECT_EQ(reports::PrintStored(line), 0);
                EXPECT_EQ(reports::PrintStoredLine(line), 0);
                // PrintStored adds no line end, so both copies stand on one line before the single
                // CR LF.
                EXPECT_EQ(Printed(), printed + printed + "\r\n");
            }
        }
    }
}

TEST_F(ReportTest, TablePauseOnThePrinterAsksForANewSheet) {
    reports::OutputDevice = "LPT1";
    Keys("x");
    ASSERT_EQ(Run([] { reports::TablePause(); }), -1);
    EXPECT_EQ(Printed(), "\r\n\r\n\r\n");
    EXPECT_EQ(Row(1), "");  // cleared after the key

    // Without a key the pause never gets to clear the screen, so its request can be read.
    Keys("");
    EXPECT_EQ(Run([] { reports::TablePause(); }), platform::kScriptExhaustedStatus);
    EXPECT_EQ(Row(1), "Falls erforderlich, für die nächste Tabelle bitte ein neues Blatt");
    EXPECT_EQ(Row(2), "einlegen und anschließend eine beliebige Taste betätigen.");
}

TEST_F(ReportTest, TablePauseOnTheScreenWaitsSilentlyAndLeavesAGap) {
    Keys("{F3}");
    platform::Write("Summe");
    ASSERT_EQ(Run([] { reports::TablePause(); }), -1);
    EXPECT_EQ(Row(1), "Summe");
    // Three line ends lead from row 1 to row 4, the same gap the printer gets.
    EXPECT_EQ(platform::WhereY(), 4);
    EXPECT_EQ(platform::WhereX(), 1);
    EXPECT_EQ(Printed(), "");
}

}  // namespace
