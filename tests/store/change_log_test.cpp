#include <cstring>
#include <filesystem>

#include "change_log_fixture.h"
#include "store/change_log_listing.h"
#include "store/sha256.h"

namespace {

using logtest::BookingsFile;
using logtest::kA;
using logtest::kA2;
using logtest::kB;
using logtest::kC;
using logtest::ReadFile;
using logtest::WriteFile;

// Adds a fixed history to the fixture, whose set clock makes the entries the same on each run.
class ChangeLog : public logtest::ChangeLogTest {
  protected:
    // The history of the golden log, each write's file content as the data write leaves it.
    static void WriteHistory() {
        store::BookingRecord blank = store::BlankBooking();
        WriteFile("FINORAK.B93", BookingsFile({kA, kB}));
        // The blank record stands for no booking: blank before means new; blank after, as for
        // booking 2 below, means deleted.
        ASSERT_EQ(store::LogBookingWrite(3, blank, kC), 0);
        WriteFile("FINORAK.B93", BookingsFile({kA, kB, kC}));
        ASSERT_EQ(store::LogBookingWrite(1, kA, kA2), 0);
        WriteFile("FINORAK.B93", BookingsFile({kA2, kB, kC}));
        ASSERT_EQ(store::LogBookingWrite(2, kB, blank), 0);
        // The moves name the old places in their new order: old 3 becomes 1 and old 1 becomes 2,
        // while the blank record 2 is dropped and counted as the one cut.
        ASSERT_EQ(logtest::LogSortOf(BookingsFile({kA2, blank, kC}), {3, 1}, 1), 0);
        WriteFile("FINORAK.B93", BookingsFile({kC, kA2}));
        ASSERT_EQ(store::LogMasterDataSave(logtest::MasterData("Firma Muster"),
                                           logtest::MasterData("Müller & Söhne")),
                  0);
        ASSERT_EQ(store::LogWriteFailed(101), 0);
    }
};

TEST_F(ChangeLog, EntriesOfEachKindByteForByte) {
    WriteHistory();
    EXPECT_EQ(ReadFile("FINORAK.P93"), logtest::Golden("entries.P93"));
    store::LogCheck check = store::CheckLog(ReadFile("FINORAK.P93"));
    EXPECT_TRUE(check.intact);
    ASSERT_EQ(check.entries.size(), 6u);
    std::string before;
    // Entry 2 is the change of booking 1. It keeps the records as hex digits, so the old booking
    // can be got back whole.
    ASSERT_TRUE(store::BytesOfHex(check.entries[1].Field("vorher"), before));
    EXPECT_EQ(before, logtest::BytesOf(kA));
}

// The reader reads every line into one entry: what a line leaves there is
// what a fresh entry gets from it, whatever the line before held.
TEST(ChangeLogEntry, ReadAgainItHoldsOnlyTheNewLine) {
    const std::string chain(64, 'c');
    // The lines run from whole ones with many, one or no fields to ones with a word lacking its
    // equals sign, a letter in the number, no kind, a double blank, or nothing at all.
    const std::string lines[] = {
        "7 2024-01-02 10:00:00 NEU nr=3 vorher=" + std::string(144, 'a') +
            " nachher=" + std::string(144, 'b') + " referenz=41 stapel=1/2 " + chain,
        "8 2024-01-02 10:00:01 VERVOLLSTAENDIGT eintrag=7 " + chain,
        "9 2024-01-02 10:00:02 SORTIERT " + chain,
        "10 2024-01-02 10:00:03 GEAENDERT nr=1 kaputt vorher=00 " + chain,
        "11x 2024-01-02 10:00:04 NEU nr=1 " + chain,
        "12 2024-01-02 10:00:05",
        "13 2024-01-02 10:00:06 NEU  nr=1 " + chain,
        "",
    };
    store::LogEntry reused;
    for (const std::string& first : lines)
        for (const std::string& line : lines) {
            // The first line only has to leave its traces in reused; whether it can be read does
            // not matter. The 8 lines give 64 ordered pairs, a line after itself included.
            store::ParseLogEntry(first, reused);
            store::LogEntry fresh;
            bool read = store::ParseLogEntry(line, fresh);
            EXPECT_EQ(store::ParseLogEntry(line, reused), read) << line;
            EXPECT_EQ(reused.sequence, fresh.sequence) << line;
            EXPECT_EQ(reused.date + "|" + reused.time + "|" + reused.kind + "|" + reused.chain,
                      fresh.date + "|" + fresh.time + "|" + fresh.kind + "|" + fresh.chain)
                << line;
            EXPECT_EQ(reused.fields, fresh.fields) << line;
        }
    ASSERT_TRUE(store::ParseLogEntry(lines[0], reused));
    EXPECT_EQ(reused.Field("stapel"), "1/2");
    EXPECT_EQ(reused.Field("nachher"), std::string(144, 'b'));
    // FieldOfLine takes a field from the raw line without filling an entry; a name that is not
    // there gives an empty text.
    EXPECT_EQ(store::FieldOfLine(lines[0], "referenz"), "41");
    EXPECT_EQ(store::FieldOfLine(lines[0], "vorher"), std::string(144, 'a'));
    EXPECT_EQ(store::FieldOfLine(lines[1], "nr"), "");
}

// Lines of a log without their line ends, and back.
std::vector<std::string> Lines(const std::string& content) {
    std::vector<std::string> lines;
    for (std::size_t pos = 0; pos < content.size();) {
        // The last line needs its line end as well, since the next search starts one behind it.
        // Two lines with their ends give two texts and no empty third.
        std::size_t end = content.find('\n', pos);
        lines.push_back(content.substr(pos, end - pos));
        pos = end + 1;
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string content;
    // A line that holds a line end itself comes out as two lines, which the cut-off case further
    // down uses.
    for (const auto& line : lines) content += line + "\n";
    return content;
}

TEST(ChangeLogChain, AnEditIsNamedAtTheFirstBadEntry) {
    const std::vector<std::string> lines = Lines(logtest::Golden("entries.P93"));
    ASSERT_EQ(lines.size(), 7u);  // header and entries 1 to 6
    struct Case {
        const char* edit;
        std::function<void(std::vector<std::string>&)> change;
        std::int32_t badLine;
        // The number as the bad line states it, even where that is the edited part; empty for the
        // header.
        const char* badSequence;
    } cases[] = {
        {"none", [](auto&) {}, 0, ""},
        {"a byte of the header", [](auto& l) { l[0][3] = 'X'; }, 1, ""},
        {"a byte of entry 2", [](auto& l) { l[2][30] ^= 1; }, 3, "2"},
        {"a byte of the last entry's chain", [](auto& l) { l[6].back() ^= 1; }, 7, "6"},
        {"entry 3 deleted", [](auto& l) { l.erase(l.begin() + 3); }, 4, "4"},
        {"entries 3 and 4 swapped", [](auto& l) { std::swap(l[3], l[4]); }, 4, "4"},
        {"the sequence number of entry 5", [](auto& l) { l[5][0] = '9'; }, 6, "9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        std::vector<std::string> edited = lines;
        c.change(edited);
        store::LogCheck check = store::CheckLog(Joined(edited));
        EXPECT_EQ(check.intact, c.badLine == 0);
        EXPECT_EQ(check.badLine, c.badLine);
        EXPECT_EQ(check.badSequence, c.badSequence);
        EXPECT_FALSE(check.tailCut);
    }
}

// A long log is hashed ahead on several cores, each line on the guess that
// the one before it chained. Read byte by byte nothing is hashed ahead: both
// readings must find the same, edited or not.
TEST(ChangeLogChain, HashedAheadItFindsWhatALineByLineReadingFinds) {
    std::string content = std::string(store::kLogHeader) + "\n";
    std::string chain = store::CheckLog(content).lastChain;
    for (std::int32_t n = 1; n <= 2000; ++n) {
        // Each third entry is long, with two records in hex, and the rest are short, so the line
        // lengths vary. Odd n goes from kA to kB, even n from kB to kA.
        std::string line =
            n % 3 == 0
                ? store::LogLine(n, store::kLogChangedBooking,
                                 {{"nr", "1"},
                                  {"vorher", store::HexOf(logtest::BytesOf(n % 2 ? kA : kB))},
                                  {"nachher", store::HexOf(logtest::BytesOf(n % 2 ? kB : kA))}},
                                 chain)
                : store::LogLine(n, store::kLogCompleted, {{"eintrag", "1"}}, chain);
        // The line ends with 64 chain digits and the line end, so the chain starts 65 from the
        // back.
        chain = line.substr(line.size() - 65, 64);
        content += line;
    }
    const std::vector<std::string> lines = Lines(content);
    struct Case {
        const char* edit;
        std::function<void(std::vector<std::string>&)> change;
    } cases[] = {
        {"none", [](auto&) {}},
        {"a byte of entry 1500", [](auto& l) { l[1500][30] ^= 1; }},
        {"the chain of entry 700 and a byte of entry 1900",
         [](auto& l) {
             l[700].back() ^= 1;
             l[1900][5] ^= 1;
         }},
        {"entry 1000 deleted", [](auto& l) { l.erase(l.begin() + 1000); }},
        // The guess for the last entry would hold, the chain it continues not.
        {"the chain of entry 1999 longer",
         [](auto& l) { l[1999].insert(l[1999].size() - 64, "ab"); }},
        {"entry 1200 twice", [](auto& l) { l.insert(l.begin() + 1200, l[1200]); }},
        {"entry 1300 cut off and closed off",
         [](auto& l) { l[1300] = l[1300].substr(0, 20) + "\n" + l[1301]; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        std::vector<std::string> edited = lines;
        c.change(edited);
        const std::string text = Joined(edited);
        store::LogCheck whole = store::CheckLog(text, false);
        store::LogReading reading;
        // Pieces of one byte split each line, so the reader has to join them before it can read an
        // entry. FinishLogReading must follow the last piece.
        for (char byte : text) store::ReadLogPiece(reading, std::string_view(&byte, 1));
        store::FinishLogReading(reading);
        const store::LogCheck& bytewise = reading.check;
        // The listing made ahead, entry by entry, is the listing of the whole.
        store::LogReading listed;
        std::string listing = store::ListingHeading();
        store::ListEntriesAhead(listed);
        // The test supplies the heading itself, and each entry is appended as it is read. The
        // callback has to be set before the first piece, or the entries read until then would be
        // missing from the listing.
        listed.onEntry = [&](const store::LogEntry& entry) {
            store::AppendListed(listing, listed, entry);
        };
        store::ReadLogPiece(listed, text);
        store::FinishLogReading(listed);
        EXPECT_EQ(listing, store::ChangeLogListing(store::CheckLog(text)));
        EXPECT_EQ(whole.intact, bytewise.intact);
        // The name "none" marks the one unedited case; each of the other edits must break the log.
        EXPECT_EQ(whole.intact, std::string(c.edit) == "none");
        EXPECT_EQ(whole.badLine, bytewise.badLine);
        EXPECT_EQ(whole.badSequence, bytewise.badSequence);
        EXPECT_EQ(whole.entryCount, bytewise.entryCount);
        EXPECT_EQ(whole.lastChain, bytewise.lastChain);
        EXPECT_EQ(whole.nextSequence, bytewise.nextSequence);
        EXPECT_EQ(whole.last.sequence, bytewise.last.sequence);
    }
}

TEST_F(ChangeLog, ACutOffLastLineStaysAndIsClosedOffByTheNextEntry) {
    const std::string golden = logtest::Golden("entries.P93");
    // The line stops inside its hex digits and has no line end, as a write stopped halfway leaves
    // it.
    const std::string cut = "7 1993-05-17 10:20:30 NEU nr=4 vorher=0a2020";
    WriteFile("FINORAK.P93", golden + cut);
    store::LogCheck check = store::CheckLog(golden + cut);
    // A cut tail is no damage: the log counts as intact, and the tail is not among the 6 entries.
    EXPECT_TRUE(check.intact);
    EXPECT_TRUE(check.tailCut);
    EXPECT_EQ(check.entryCount, 6);

    WriteFile("FINORAK.B93", BookingsFile({kC, kA2}));
    ASSERT_EQ(store::LogBookingWrite(3, store::BlankBooking(), kB), 0);
    std::string content = ReadFile("FINORAK.P93");
    ASSERT_EQ(content.substr(0, golden.size() + cut.size() + 1), golden + cut + "\n");
    check = store::CheckLog(content);
    EXPECT_TRUE(check.intact);
    EXPECT_FALSE(check.tailCut);
    // The 6 old entries, then number 7 for the line that was cut off and number 8 for the new
    // booking; the cut line itself is no entry.
    ASSERT_EQ(check.entries.size(), 8u);
    EXPECT_EQ(check.entries[6].kind, store::kLogCutOff);
    EXPECT_EQ(check.entries[7].kind, store::kLogNewBooking);
    EXPECT_EQ(check.entries[7].sequence, 8);

    // The closed-off line is covered by the chain like any other.
    std::string edited = content;
    edited[golden.size() + 3] = 'X';
    check = store::CheckLog(edited);
    EXPECT_FALSE(check.intact);
    EXPECT_EQ(check.badLine, 8);
}

TEST_F(ChangeLog, AHeaderCutOffIsFinishedByTheFirstEntry) {
    // An empty file, a header cut inside, and the whole header of 19 characters lacking only its
    // line end.
    for (std::size_t length : {0, 5, 19}) {
        SCOPED_TRACE(length);
        store::CloseChangeLog();
        WriteFile("FINORAK.P93", std::string(store::kLogHeader).substr(0, length));
        WriteFile("FINORAK.B93", BookingsFile({}));
        ASSERT_EQ(store::LogBookingWrite(1, store::BlankBooking(), kA), 0);
        std::string content = ReadFile("FINORAK.P93");
        EXPECT_EQ(content.substr(0, 22), std::string(store::kLogHeader) + "\n1 ");
        store::LogCheck check = store::CheckLog(content);
        EXPECT_TRUE(check.intact);
        EXPECT_EQ(check.entryCount, 1);
    }
}

TEST_F(ChangeLog, AFailedAppendIsFollowedByAWholeEntry) {
    WriteFile("FINORAK.B93", BookingsFile({}));
    ASSERT_EQ(store::LogBookingWrite(1, store::BlankBooking(), kA), 0);
    // The sync fails after the entry's bytes were written, so the caller is told of the error
    // although entry 2 stands in the log.
    platform::InjectFileFault(platform::FileOp::Sync, 101, "FINORAK.P93");
    EXPECT_EQ(store::LogBookingWrite(1, store::BlankBooking(), kA), 101);
    // The failed entry is in the file but was never confirmed; the next one follows it.
    ASSERT_EQ(store::LogWriteFailed(101), 0);
    store::LogCheck check = store::CheckLog(ReadFile("FINORAK.P93"));
    EXPECT_TRUE(check.intact);
    EXPECT_EQ(check.entryCount, 3);
    EXPECT_EQ(check.last.kind, store::kLogFailed);
    EXPECT_EQ(check.last.Field("eintrag"), "2");
}

TEST_F(ChangeLog, BooksWithoutALogStartWithTheirState) {
    const std::string bookings = BookingsFile({kA, kB}) + "xyz";  // a cut record is no booking
    WriteFile("FINORAK.B93", bookings);
    WriteFile("FINORAK.STD", std::string(4476, 'S'));
    store::ChangeLogStart start = store::StartChangeLog();
    EXPECT_EQ(start.code, 0);
    EXPECT_TRUE(start.completed.empty());
    store::LogCheck check = store::CheckLog(ReadFile("FINORAK.P93"));
    EXPECT_TRUE(check.intact);
    ASSERT_EQ(check.entries.size(), 1u);
    const store::LogEntry& state = check.entries[0];
    EXPECT_EQ(state.kind, store::kLogState);
    EXPECT_EQ(state.Field("datei"), "FINORAK.B93");
    EXPECT_EQ(state.Field("buchungen"), "2");
    // The hash covers the file as it lies, the cut xyz included, while the count of 2 takes whole
    // records only and leaves out record 0.
    EXPECT_EQ(state.Field("sha256"), store::Sha256Hex(bookings));
    EXPECT_EQ(state.Field("stammdaten"), store::Sha256Hex(std::string(4476, 'S')));

    // The next start finds the log and adds nothing.
    store::StartChangeLog();
    EXPECT_EQ(store::CheckLog(ReadFile("FINORAK.P93")).entryCount, 1);
}

TEST_F(ChangeLog, ALogThatCannotBeOpenedLeavesTheBooksUsable) {
    WriteFile("FINORAK.B93", BookingsFile({kA}));
    WriteFile("FINORAK.P93", std::string(store::kLogHeader) + "\n");
    std::filesystem::permissions("FINORAK.P93", std::filesystem::perms::owner_read);
    store::ChangeLogStart start = store::StartChangeLog();
    EXPECT_TRUE(start.unavailable);
    EXPECT_EQ(start.code, 5);
    // Without a log the call reports success and writes nothing, so the caller can go on to store
    // the booking.
    EXPECT_EQ(store::LogBookingWrite(1, kA, kA2), 0);
    EXPECT_EQ(ReadFile("FINORAK.P93"), std::string(store::kLogHeader) + "\n");
}

TEST_F(ChangeLog, FilesCreatedAtStartAreTheFirstEntries) {
    WriteFile("FINORAK.B93", BookingsFile({}));
    WriteFile("FINORAK.STD", std::string(4476, 'S'));
    // Both files are noted before the start, since StartChangeLog turns the notes into entries in
    // the order they were made. These entries stand in place of the state entry.
    store::NoteFileCreated(store::MasterDataPath);
    store::NoteFileCreated(store::BookingsPath);
    store::StartChangeLog();
    store::LogCheck check = store::CheckLog(ReadFile("FINORAK.P93"));
    ASSERT_EQ(check.entries.size(), 2u);
    EXPECT_EQ(check.entries[0].kind, store::kLogCreated);
    EXPECT_EQ(check.entries[0].Field("datei"), "FINORAK.STD");
    EXPECT_EQ(check.entries[1].Field("datei"), "FINORAK.B93");
    EXPECT_EQ(check.entries[1].Field("buchungen"), "0");
}

// A write cut off right after its entry reached the disk: the child stops
// there, and the next start finishes the write from the log.
TEST_F(ChangeLog, StartFinishesABookingWriteOrSortCutOffAfterItsEntry) {
    store::BookingRecord blank = store::BlankBooking();
    struct Case {
        const char* write;
        std::string before;
        // Writes the log entry only; changing the data file is left to the next start.
        std::function<void()> logged;
        std::string after;
        std::string_view kind;
    } cases[] = {
        {"new booking", BookingsFile({kA, kB}), [&] { store::LogBookingWrite(3, blank, kC); },
         BookingsFile({kA, kB, kC}), store::kLogNewBooking},
        {"changed booking", BookingsFile({kA, kB}), [&] { store::LogBookingWrite(1, kA, kA2); },
         BookingsFile({kA2, kB}), store::kLogChangedBooking},
        {"deleted booking", BookingsFile({kA, kB}), [&] { store::LogBookingWrite(2, kB, blank); },
         BookingsFile({kA, blank}), store::kLogDeletedBooking},
        {"sort, a partial record behind the last", BookingsFile({kA2, blank, kC}) + "xy",
         [&] {
             // LogSortOf cuts the xy off, since only whole records are sorted, and the finished
             // file does not have it either.
             logtest::LogSortOf(BookingsFile({kA2, blank, kC}) + "xy", {3, 1}, 1);
         },
         BookingsFile({kC, kA2}), store::kLogSort},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.write);
        // Each case needs a new log: the start writes the state as entry 1, so the write under
        // test is entry 2.
        store::CloseChangeLog();
        std::remove("FINORAK.P93");
        WriteFile("FINORAK.B93", c.before);
        store::StartChangeLog();
        // The crash ends the child process alone; the files it wrote stay for the parent to find.
        int status = logtest::InChild([&] {
            platform::InjectCrashAfter(platform::FileOp::Sync, "FINORAK.P93");
            c.logged();
        });
        ASSERT_EQ(status, platform::kCrashStatus);
        ASSERT_EQ(ReadFile("FINORAK.B93"), c.before);

        store::ChangeLogStart start = store::StartChangeLog();
        EXPECT_EQ(start.code, 0);
        EXPECT_EQ(start.completed, c.kind);
        EXPECT_EQ(ReadFile("FINORAK.B93"), c.after);
        store::LogCheck check = store::CheckLog(ReadFile("FINORAK.P93"));
        EXPECT_TRUE(check.intact);
        EXPECT_EQ(check.last.kind, store::kLogCompleted);
        EXPECT_EQ(check.last.Field("eintrag"), "2");

        // Finished once: the start after it has nothing to do.
        EXPECT_TRUE(store::StartChangeLog().completed.empty());
        EXPECT_EQ(ReadFile("FINORAK.B93"), c.after);
    }
}

TEST_F(ChangeLog, AWriteThatReachedTheFileOrFailedIsNotDoneAgain) {
    WriteFile("FINORAK.B93", BookingsFile({kA}));
    store::StartChangeLog();
    ASSERT_EQ(store::LogBookingWrite(1, kA, kA2), 0);
    // The failure entry settles the matter: without it the start would finish the write, as in the
    // test above.
    ASSERT_EQ(store::LogWriteFailed(101), 0);
    EXPECT_TRUE(store::StartChangeLog().completed.empty());
    EXPECT_EQ(ReadFile("FINORAK.B93"), BookingsFile({kA}));
    // A sort whose file was changed since by other means is left alone.
    ASSERT_EQ(logtest::LogSortOf(BookingsFile({kA}), {1}, 0), 0);
    // kB is neither the content the sort was logged from nor its result, so putting the logged
    // result there would destroy a change made elsewhere.
    WriteFile("FINORAK.B93", BookingsFile({kB}));
    EXPECT_TRUE(store::StartChangeLog().completed.empty());
    EXPECT_EQ(ReadFile("FINORAK.B93"), BookingsFile({kB}));
}

// The start reads of the bookings file only the records the last write (or
// batch) names, wherever they lie, and tells a record that is not what the
// write left, or a booking behind the last new one.
TEST_F(ChangeLog, TheStartComparesTheRecordsOfTheLastWrite) {
    // Record 4 differs from its neighbours, so a comparison at the wrong place would be noticed.
    const std::vector<store::BookingRecord> five = {kA, kA, kA, kB, kA};
    std::vector<store::BookingRecord> changed = five, batch = five;
    changed[3] = kA2;
    batch.insert(batch.end(), {kB, kC});
    struct Case {
        const char* name;
        std::function<void()> logged;
        std::vector<store::BookingRecord> file;  // at the next start
        // Empty when the file agrees. Entry 1 is the state, so a change is entry 2 and the batch
        // is entries 2 and 3: booking 7 belongs to entry 3.
        std::string disagreement;
    } cases[] = {
        {"a change as written", [] { store::LogBookingWrite(4, kB, kA2); }, changed, ""},
        {"a change edited since",
         [] { store::LogBookingWrite(4, kB, kA2); },
         {kA, kA, kA, kC, kA},
         "Buchung Nr. 4 ist anders als in Eintrag Nr. 2."},
        {"a batch as written",
         [] {
             store::LogNewBookings(6, {{kB, ""}, {kC, ""}});
         },
         batch, ""},
        {"a batch edited since",
         [] {
             store::LogNewBookings(6, {{kB, ""}, {kC, ""}});
         },
         {kA, kA, kA, kB, kA, kB, kA},
         "Buchung Nr. 7 ist anders als in Eintrag Nr. 3."},
        {"a booking behind the batch",
         [] {
             store::LogNewBookings(6, {{kB, ""}, {kC, ""}});
         },
         {kA, kA, kA, kB, kA, kB, kC, kA},
         "Kein Eintrag nennt die Buchung Nr. 8."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store::CloseChangeLog();
        std::remove("FINORAK.P93");
        WriteFile("FINORAK.B93", BookingsFile(five));
        store::StartChangeLog();
        c.logged();
        // The file is set by hand in place of the data write, either as that write leaves it or
        // with a later edit.
        WriteFile("FINORAK.B93", BookingsFile(c.file));
        store::CloseChangeLog();
        EXPECT_EQ(store::StartChangeLog().disagreement, testsupport::Cp(c.disagreement));
    }
}

}  // namespace
