/*
 * Runs the search for bookings by text with scripted keys and compares the resulting screen with
 * the expected one. The fixture writes a bookings file, Run types the search text, and the action
 * lists the matches under a header, then their sum, and waits for a key. A script that stops early
 * freezes the screen at that point, which is how prompts, pauses and error boxes are looked at.
 * One fixture holds six fixed bookings for matching, columns and sums; the other generates long
 * lists to check where the listing pauses.
 */
#include "bookings/search_bookings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/files/files.h"
#include "platform/printer/printer.h"
#include "platform/terminal/console.h"
#include "platform/terminal/script_backend.h"
#include "reports/output_device.h"
#include "search_sort_fixture.h"
#include "store/data_state.h"
#include "store/records.h"
#include "support/test_support.h"
#include "ui/windows.h"

namespace {

using testsupport::Row;

// The header ends in the year, which matches the store::Year of 1993 set by the base fixture.
const std::string kHeader =
    "Nr. Beleg         Datum   Brutto     MWSt. EAK GBK Buchungstext            1993";
const std::string kRule =
    "--- ---------- -  ------  ---------- ----- --- --- ----------------------------";

// The screen after a scrolling listing: its last 25 lines, the line the
// cursor is on last.
std::string ScreenOf(const std::vector<std::string>& lines) {
    std::vector<std::pair<int, std::string>> rows;
    std::size_t first = lines.size() > 25 ? lines.size() - 25 : 0;
    for (std::size_t i = first; i < lines.size(); ++i)
        rows.emplace_back(static_cast<int>(i - first + 1), lines[i]);
    return sstest::Screen(rows);
}

class SearchBookings : public sstest::SearchSortTest {
  protected:
    void SetUp() override {
        SearchSortTest::SetUp();
        // The position in this list is the booking number, counted from 1. The entries cover a
        // lower-case match inside a word (2), a deleted booking that still takes up a number (4),
        // fields filled to their width with a negative amount (5) and an amount that is no number
        // (6).
        UseBookings({
            {"R-1", "E", "05.01.", "100", "14", "7", "1", "Miete Januar"},
            {"R-2", "A", "06.01.", "50", "7", "91", "", "Büromiete"},
            {"R-3", "A", "07.01.", "12.5", "14", "91", "2", "Nebenkosten Miete"},
            testsupport::DeletedBooking(),
            {"1234567890", "A", "08.01.", "-20", "14.25", "120", "8",
             "Miete für die Halle Nr. 1234"},
            {"R-6", "E", "09.01.", "12.5.3", "0", "1", "", "Mietekaution"},
        });
    }
    // The booking numbers in the first column of the listing, row 4 on.
    static std::vector<int> ListedNumbers() {
        std::vector<int> numbers;
        // The listing is followed by an empty row before the sum, so the loop stops there and
        // never hands the sum line to stoi. With no match row 4 is already empty and the result is
        // an empty list.
        for (int row = 4; row <= 25 && !Row(row).empty(); ++row)
            numbers.push_back(std::stoi(Row(row).substr(0, 4)));
        return numbers;
    }
};

TEST_F(SearchBookings, ListsTheMatchesColumnByColumnWithTheirSum) {
    // The sum is 100 + 12.5 - 20 = 92.50: the 12.5.3 of booking 6 is listed as stored but adds
    // nothing. Bookings keep their own numbers, so the list skips 2 and 4.
    const std::string expected = sstest::Screen({
        {1, kHeader},
        {2, kRule},
        {4, "1   R-1        E  05.01.  100        14     7   1  Miete Januar"},
        {5, "3   R-3        A  07.01.  12.5       14     91  2  Nebenkosten Miete"},
        {6, "5   1234567890 A  08.01.  -20        14.25  120 8  Miete für die Halle Nr. 1234"},
        {7, "6   R-6        E  09.01.  12.5.3     0      1      Mietekaution"},
        {9, "Summe der Bruttobeträge: 92.50 DM"},
    });
    // The printer chosen for the evaluations changes nothing: the listing is
    // the screen's alone.
    for (const char* device : {"CON", "LPT1"}) {
        SCOPED_TRACE(device);
        const std::filesystem::path printer = dir.path() / "printer.out";
        // LPT1 is pointed at a file in the temporary folder, so that any printed output would
        // leave a trace there.
        setenv("FINORAK_LPT1", printer.c_str(), 1);
        platform::PrinterOpen();
        reports::OutputDevice = device;
        EXPECT_EQ(Run("Miete{Enter}", bookings::SearchBookings), platform::kScriptExhaustedStatus);
        EXPECT_EQ(platform::ScreenText(), expected);
        // One more key ends the action, and the listing stays on the screen.
        EXPECT_EQ(Run("Miete{Enter}x", bookings::SearchBookings), -1);
        EXPECT_EQ(platform::ScreenText(), expected);
        EXPECT_EQ(ui::WindowStack.level, 0);
        // The job is ended before the check, so a file that appears only at the end of a job would
        // be noticed too.
        platform::EndPrintJob();
        EXPECT_FALSE(std::filesystem::exists(printer));
        unsetenv("FINORAK_LPT1");
    }
}

// Bookings written by another program: a control byte in a text shows as
// its glyph on its own line, and amounts past what the books hold add
// nothing to the sum.
TEST_F(SearchBookings, StoredBytesShowAsGlyphsAndHugeAmountsAddNothing) {
    // Each 9E307 fits in a double, but two of them together exceed its range, so adding them would
    // spoil the sum. The 100.005 is listed as stored and enters the sum rounded up to 100.01.
    UseBookings({
        {"R-1", "E", "05.01.", "9E307", "14", "7", "1", "Miete\rJa\nnuar\a"},
        {"R-2", "E", "06.01.", "9E307", "14", "7", "1", "Miete"},
        {"R-3", "E", "07.01.", "100.005", "14", "7", "1", "Miete"},
    });
    EXPECT_EQ(Run("Miete{Enter}", bookings::SearchBookings), platform::kScriptExhaustedStatus);
    // The bytes for return, line feed and bell appear as ♪, ◙ and •. Sent as control codes they
    // would move the cursor and tear the row apart.
    EXPECT_EQ(platform::ScreenText(),
              sstest::Screen({
                  {1, kHeader},
                  {2, kRule},
                  {4, "1   R-1        E  05.01.  9E307      14     7   1  Miete♪Ja◙nuar•"},
                  {5, "2   R-2        E  06.01.  9E307      14     7   1  Miete"},
                  {6, "3   R-3        E  07.01.  100.005    14     7   1  Miete"},
                  {8, "Summe der Bruttobeträge: 100.01 DM"},
              }));
}

TEST_F(SearchBookings, AsksInItsWindow) {
    // Without Enter the script runs out inside the input field, so the window is still open with
    // the typed Mie in it.
    EXPECT_EQ(Run("Mie", bookings::SearchBookings), platform::kScriptExhaustedStatus);
    EXPECT_EQ(
        platform::ScreenText(),
        sstest::Screen({
            {5, "  ╔═══════════════════════ S U C H E N  von Buchungen ═══════════════════════╗"},
            {6, "  ║                                                                          ║"},
            {7, "  ║ Sie können nach den Anfangszeichen von Buchungstexten suchen.            ║"},
            {8, "  ║                                                                          ║"},
            {9, "  ║ Die gefundenen Buchungen werden mit folgenden Angaben angezeigt:         ║"},
            {10, "  ║ Nr. = Buchungsnummer                                                     ║"},
            {11, "  ║ EAK = Einnahme/Ausgabe-Konto                                             ║"},
            {12, "  ║ GBK = Geldbestandkonto                                                   ║"},
            {13, "  ║                                                                          ║"},
            {14, "  ║ Nach welchen Zeichen soll gesucht werden? Mie                            ║"},
            {15, "  ╚══════════════════════════════════════════════════════════════════════════╝"},
        }));
}

// Case counts, for umlauts too: Miete misses Büromiete and miete finds nothing else. Booking 3 has
// the word at the end of its text, booking 6 at the start of a longer word. The long search text
// is cut after 1234, its 28th character, so the XYZ is dropped and booking 5 still matches.
TEST_F(SearchBookings, MatchesTheExactCharactersAnywhereInTheText) {
    struct Case {
        const char* keys;
        std::vector<int> numbers;
    } cases[] = {
        {"Miete{Enter}", {1, 3, 5, 6}},
        {"miete{Enter}", {2}},
        {"Büro{Enter}", {2}},
        {"BÜRO{Enter}", {}},
        {"1234{Enter}", {5}},
        // Only the blank booking holds a run of blanks.
        {"{Space}{Space}{Space}{Enter}", {4}},
        // The SearchText is at most 28 characters.
        {"Miete für die Halle Nr. 1234XYZ{Enter}", {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // The script ends while the finished listing waits for its last key, so the rows are still
        // there for ListedNumbers.
        EXPECT_EQ(Run(c.keys, bookings::SearchBookings), platform::kScriptExhaustedStatus);
        EXPECT_EQ(ListedNumbers(), c.numbers);
    }
}

TEST_F(SearchBookings, EmptyAnswerLeavesTheScreenAsItWas) {
    // The keys are set and the action is started separately here, so that a line can be written to
    // the screen in between.
    testsupport::UseKeys("{Enter}");
    platform::WriteLn("Hauptmenü"_cp);
    // The attributes are compared as well, since a window could restore the characters and still
    // leave its colours behind.
    const std::string before = platform::ScreenText() + platform::ScreenAttributes();
    EXPECT_EQ(testsupport::RunUntilEnd(bookings::SearchBookings), -1);
    EXPECT_EQ(platform::ScreenText() + platform::ScreenAttributes(), before);
    EXPECT_EQ(ui::WindowStack.level, 0);
}

TEST_F(SearchBookings, FileFailures) {
    // The file cannot be opened again: the ErrorBox, then back to the menu.
    platform::InjectFileFault(platform::FileOp::Open, 152, "FINORAK.B93");
    // No key is needed to get here: the file is opened before the search window is drawn, so the
    // error window stands alone on the screen.
    EXPECT_EQ(Run("", bookings::SearchBookings), platform::kScriptExhaustedStatus);
    EXPECT_EQ(platform::ScreenText(),
              sstest::Screen(sstest::ErrorWindowRows(
                  " >>>  Das Laufwerk oder der Drucker ist nicht betriebsbereit!  <<<")));
    // The run before stopped with the ErrorBox open. Its window must be closed first, or the level
    // checked below would not tell what the second run left behind.
    ResetScreen();
    platform::InjectFileFault(platform::FileOp::Open, 152, "FINORAK.B93");
    EXPECT_EQ(Run("{Esc}", bookings::SearchBookings), -1);
    EXPECT_EQ(ui::WindowStack.level, 0);
    // A read failing during the listing ends the program with its code.
    platform::InjectFileFault(platform::FileOp::Read, 160, "FINORAK.B93", 2);
    // The fault lets two reads pass and hits the third. The code comes back as the exit status,
    // and no Esc is asked for as it is when opening fails.
    EXPECT_EQ(Run("Miete{Enter}", bookings::SearchBookings), 160);
}

// Bookings 1, 3, 5, ... match, the even ones do not.
class SearchPauses : public sstest::SearchSortTest {
  protected:
    void UseMatches(int count) {
        std::vector<sstest::Entry> entries;
        // Match k becomes booking 2k - 1, so match 22 is booking 43. Each match has the amount 1,
        // which makes the sum equal to the number of matches; a Porto booking added by mistake
        // would raise it by 5.
        for (int k = 1; k <= count; ++k) {
            entries.push_back(sstest::Dated("01.02.", "Miete " + std::to_string(k), "1"));
            entries.push_back(sstest::Dated("02.02.", "Porto", "5"));
        }
        UseBookings(entries);
    }
    // The listing lines of matches first..last as UTF-8.
    static void AddMatches(std::vector<std::string>& lines, int first, int last) {
        // The lines come from SearchListingLine itself, so these tests check only the paging; the
        // column layout is checked against literal text above. It returns CP437, while the
        // expected screens are UTF-8.
        for (int k = first; k <= last; ++k)
            lines.push_back(platform::Cp437ToUtf8(bookings::SearchListingLine(
                2 * k - 1, testsupport::BookingOf(
                               sstest::Dated("01.02.", "Miete " + std::to_string(k), "1")))));
    }
    static std::string Dots() {
        std::string dots;
        // The dot takes several bytes in UTF-8, so it is appended as a string. 79 of them stay one
        // column short of the 80-column screen.
        for (int i = 0; i < 79; ++i) dots += "∙";
        return dots;
    }
};

TEST_F(SearchPauses, PauseAfterTheTwentyFirstAndEveryTwentyThirdMatch) {
    // What the listing has written so far, line by line.
    std::vector<std::string> firstPage = {kHeader, kRule, ""};
    // Three heading lines, 21 matches and the dots fill 25 rows. The cursor then moves to a new
    // line, which scrolls the header off.
    AddMatches(firstPage, 1, 21);
    firstPage.insert(firstPage.end(), {Dots(), ""});
    std::vector<std::string> secondPage = firstPage;
    // From here on 23 matches, the dots and the cursor line make exactly 25 rows, so each later
    // page replaces the one before it completely. The pages are built on one another because the
    // listing scrolls and does not clear the screen.
    AddMatches(secondPage, 22, 44);
    secondPage.insert(secondPage.end(), {Dots(), ""});
    std::vector<std::string> end = secondPage;
    AddMatches(end, 45, 50);
    end.insert(end.end(), {"", "Summe der Bruttobeträge: 50.00 DM"});
    // With exactly 21 matches the pause still comes, although only the sum follows it.
    std::vector<std::string> endOf21 = firstPage;
    endOf21.insert(endOf21.end(), {"", "Summe der Bruttobeträge: 21.00 DM"});

    // Each pause takes one key and the end of the listing one more. With 50 matches there are
    // pauses after 21 and 44, so it takes three keys after Enter for the action to return with -1.
    struct Case {
        int matches;
        const char* keys;
        int status;
        // Only a reference is kept, so the page vectors must be complete before the table is built
        // and must outlive it.
        const std::vector<std::string>& lines;
    } cases[] = {
        {50, "Miete{Enter}", platform::kScriptExhaustedStatus, firstPage},
        {50, "Miete{Enter}x", platform::kScriptExhaustedStatus, secondPage},
        {50, "Miete{Enter}xx", platform::kScriptExhaustedStatus, end},
        {50, "Miete{Enter}xxx", -1, end},
        // Esc at a pause: back at once, without the sum.
        {50, "Miete{Enter}{Esc}", -1, firstPage},
        {50, "Miete{Enter}x{Esc}", -1, secondPage},
        {21, "Miete{Enter}x", platform::kScriptExhaustedStatus, endOf21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // The file is rewritten for each case because the number of matches differs.
        UseMatches(c.matches);
        EXPECT_EQ(Run(c.keys, bookings::SearchBookings), c.status);
        EXPECT_EQ(platform::ScreenText(), ScreenOf(c.lines));
    }
}

}  // namespace
