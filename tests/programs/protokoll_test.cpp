// finorak-protokoll on a small history: the whole listing, one booking's
// history through a sort, and the exit status of a broken chain.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/test_support.h"

namespace {

// What one run leaves behind. A status of -1 means that the command did not exit normally, so it
// cannot be taken for an exit code of the program.
struct Outcome {
    int status;
    std::string out, err;
};

Outcome RunReader(const std::string& arguments) {
    // Both streams go to files in the current directory, which the next run overwrites; they are
    // read back at once for that reason.
    std::string command =
        std::string(FINORAK_PROTOKOLL_BINARY) + " " + arguments + " >out.txt 2>err.txt";
    int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testsupport::ReadFile("out.txt"),
            testsupport::ReadFile("err.txt")};
}

class Reader : public ::testing::Test {
  protected:
    // Puts a fresh copy of the golden log into place for each test and keeps its bytes in log_,
    // from which tests make their altered versions. The golden file itself is never written.
    void SetUp() override {
        log_ = testsupport::ReadFile(std::string(FINORAK_SOURCE_DIR) +
                                     "/tests/store/golden/entries.P93");
        testsupport::WriteFile("FINORAK.P93", log_);
    }
    testsupport::TempDir dir_;
    std::string log_;
};

// The blocks from here on are shared by the full listing and the history of a single booking,
// which must print them alike.
const char* const kHeading = "   Nr.  Datum      Zeit      Änderung\n";
const char* const kNewBooking3 =
    "     1  17.05.1993 10:20:30  Neue Buchung Nr. 3\n"
    "      Beleg: (leer) → \"C3\"\n"
    "      Art: (leer) → \"A\"\n"
    "      Datum: (leer) → \"02.01.\"\n"
    "      Betrag: (leer) → \"9.5\"\n"
    "      MWSt.-Satz: (leer) → \"14\"\n"
    "      Konto: (leer) → \"61\"\n"
    "      Geldkonto: (leer) → \"2\"\n"
    "      Text: (leer) → \"Büromaterial\"\n";
// The new number comes first, then the old one. Reading a booking's history backwards means going
// from left to right here: today's 1 was 3.
const char* const kSort =
    "     4  17.05.1993 10:20:30  Buchungen nach Datum sortiert, leere am Ende entfernt: 1\n"
    "      Nr. 1 war Nr. 3\n"
    "      Nr. 2 war Nr. 1\n";
// The golden log comes without its books: only its chain can be checked.
const char* const kSummary =
    "Die Buchungsdatei FINORAK.B93 fehlt: nur die Kette wurde geprüft.\n"
    "Das Protokoll ist unverändert: 6 Einträge geprüft.\n";

// Expects the whole output to the byte, including fields that were empty before or after, shown as
// "(leer)". Entry 6 reports a failed write and refers back to entry 5, which stays in the listing.
TEST_F(Reader, ListsEveryChangeWithOldAndNewValues) {
    Outcome outcome = RunReader("-j 1993");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out,
              std::string(kHeading) + kNewBooking3 +
                  "     2  17.05.1993 10:20:30  Buchung Nr. 1 geändert\n"
                  "      Betrag: \"100\" → \"120\"\n"
                  "      Text: \"Miete\" → \"Miete Februar\"\n"
                  "     3  17.05.1993 10:20:30  Buchung Nr. 2 gelöscht\n"
                  "      Beleg: \"B2\" → (leer)\n"
                  "      Art: \"A\" → (leer)\n"
                  "      Datum: \"03.04.\" → (leer)\n"
                  "      Betrag: \"50\" → (leer)\n"
                  "      MWSt.-Satz: \"14\" → (leer)\n"
                  "      Konto: \"61\" → (leer)\n"
                  "      Text: \"Porto\" → (leer)\n" +
                  kSort +
                  "     5  17.05.1993 10:20:30  Stammdaten gespeichert\n"
                  "      Firmenname: \"Firma Muster\" → \"Müller & Söhne\"\n"
                  "     6  17.05.1993 10:20:30  Schreiben fehlgeschlagen (Fehler 101), Eintrag 5 "
                  "nicht ausgeführt\n" +
                  kSummary);
}

TEST_F(Reader, OneBookingsHistoryFollowsItThroughTheSort) {
    // Booking 1 of today was booking 3 before the sort.
    Outcome outcome = RunReader("-d . -j 93 --buchung 1");
    // Entries 2 and 3 concern the bookings numbered 1 and 2 before the sort, so they must be
    // missing although one of them says "Nr. 1". The two-digit year and the explicit directory
    // find the same log as "-j 1993".
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, std::string(kHeading) + kNewBooking3 + kSort + kSummary);
}

TEST_F(Reader, ABrokenChainOrAMissingLogIsNotZero) {
    std::string edited = log_;
    edited[edited.find("nr=1") + 3] = '2';
    std::ofstream("FINORAK.P93", std::ios::binary | std::ios::trunc) << edited;
    Outcome outcome = RunReader("-j 1993");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err,
              "finorak-protokoll: Das Protokoll wurde verändert! Erster fehlerhafter Eintrag Nr. 2 "
              "in Zeile 3.\n");

    // Status 2 means that no check took place, here for want of a log and below for want of a
    // year. It is kept apart from 1, a chain that was checked and found broken.
    outcome = RunReader("-j 1994");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("FINORAK.P94 wurde nicht gefunden."), std::string::npos);
    outcome = RunReader("-d .");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
}

// A listing that does not reach standard output is no success; a broken
// chain stays the first thing the status says.
TEST_F(Reader, AListingThatCannotBeWrittenIsNotZero) {
    // Every write to /dev/full fails for lack of space. Standard error goes to a file, so the
    // complaint can still be read.
    auto toFullDisk = [] {
        std::string command =
            std::string(FINORAK_PROTOKOLL_BINARY) + " -j 1993 >/dev/full 2>err.txt";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(toFullDisk(), 2);
    EXPECT_EQ(testsupport::ReadFile("err.txt"),
              "finorak-protokoll: Die Ausgabe konnte nicht geschrieben werden.\n");
    std::string edited = log_;
    edited[edited.find("nr=1") + 3] = '2';
    std::ofstream("FINORAK.P93", std::ios::binary | std::ios::trunc) << edited;
    // Both failures at once: the output is lost and the chain is broken. The broken chain wins
    // with 1, where the output alone gave 2.
    EXPECT_EQ(toFullDisk(), 1);
}

TEST_F(Reader, OneEntryIsOneEintrag) {
    // Keeps the text up to and including the second line feed: the line before the entries and
    // entry 1. The chain holds as far as it goes, so the status is 0, and the summary has to use
    // the singular.
    testsupport::WriteFile("FINORAK.P93", log_.substr(0, log_.find('\n', log_.find('\n') + 1) + 1));
    Outcome outcome = RunReader("-j 1993");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(outcome.out.find("Das Protokoll ist unverändert: 1 Eintrag geprüft.\n"),
              std::string::npos);
}

TEST_F(Reader, ControlBytesOfATamperedLogReachTheTerminalAsGlyphs) {
    std::string edited = log_;
    // The three places reach the listing by different ways: a date, a booking number and a count.
    // ESC must come out as ← and BEL as •, their code page 437 glyphs, and a date that is no
    // longer one is printed as it stands. The log is still listed although its chain is broken.
    edited.replace(edited.find("1993-05-17"), 10, "\x1b]0;X\x07");
    edited.replace(edited.find("nr=3"), 4, "nr=\x1b[2J");
    edited.replace(edited.find("abgeschnitten=1"), 15, "abgeschnitten=\x07");
    testsupport::WriteFile("FINORAK.P93", edited);
    Outcome outcome = RunReader("-j 1993");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.out.find("     1  ←]0;X• 10:20:30  Neue Buchung Nr. ←[2J\n"),
              std::string::npos)
        << outcome.out;
    EXPECT_NE(outcome.out.find("leere am Ende entfernt: •\n"), std::string::npos);
    // The line feed is the one control character let through. Where char is signed, the bytes of
    // UTF-8 letters and arrows are negative, which the last condition allows for.
    for (char byte : outcome.out + outcome.err)
        EXPECT_TRUE(byte == '\n' || byte >= ' ' || byte < 0);
}

}  // namespace
