/*
 * Follows BookingLoop from one booking to the next: which key leads to which number, and when a
 * booking is stored, deleted, refused or left alone. The tests write a small year, run the loop
 * with a key script and then compare the title, the fields, the messages and the bytes of the
 * file. Many scripts are run twice, first stopping at a message so that it can be read, then with
 * one more key to see where it leads. Since the second run types everything again from the start,
 * the first must not have stored anything that would change its outcome.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "bookings/booking_loop.h"
#include "bookings_fixture.h"
#include "platform/terminal/script_backend.h"
#include "support/golden.h"

namespace {

using namespace bookings;
using bktest::Entry;
using bktest::Numbered;
using bktest::RecordOf;
using bktest::ShownField;
using bktest::ShownMessage;
using bktest::ShownTitle;

// The loop wanted another key, so the screen shows where it stood. A loop that returned by itself
// gives -1 instead.
constexpr int kWaiting = platform::kScriptExhaustedStatus;
// From the voucher field to the amount field, cleared.
constexpr const char* kToAmount = "{Down}{Down}{Down}{Ctrl-B}";
// Stands on screen row 24 when the errors can be mended in the form. Broken master data brings a
// different line.
constexpr const char* kQuestion = "  Korrektur: Taste RETURN;  zurück zum Hauptmenü: Taste ESC";

// The spaced heading takes 13 characters and 3 blanks, so the number starts at offset 16 and ends
// at the next blank. The title must be on the screen: on a shorter text substr throws.
std::string TitleNumber() {
    std::string title = ShownTitle().substr(16);
    return title.substr(0, title.find(' '));
}

using BookingLoopTest = bktest::BookingsTest;

// A deletion blanks the record in its place. The count and the file size stay, so booking 3 keeps
// its number.
TEST_F(BookingLoopTest, ZeroAmountDeletesAStoredBooking) {
    WriteNumbered(3);
    EXPECT_EQ(Run(std::string(kToAmount) + "0{PgDn}", [] { BookingLoop(2); }), kWaiting);
    EXPECT_EQ(Stored(2), bktest::BlankRecord());
    EXPECT_EQ(store::BookingCount, 3);
    EXPECT_EQ(FileBytes().size(), 4 * store::kBookingSize);
    EXPECT_EQ(TitleNumber(), "3");
    EXPECT_EQ(ShownField(3), "B3");
}

TEST_F(BookingLoopTest, NewBookingWithZeroAmountIsNotWritten) {
    WriteNumbered(3);
    bktest::Bytes before = FileBytes();
    // PgDown and RETURN in the last field stay on the empty new booking.
    for (const char* leave : {"{PgDn}", "{Down}{Down}{Down}{Down}{Enter}"}) {
        SCOPED_TRACE(leave);
        std::string keys = std::string("B9{Down}e{Down}01.01.{Down}0") + leave;
        EXPECT_EQ(Run(keys, [] { BookingLoop(4); }), kWaiting);
        EXPECT_EQ(FileBytes(), before);
        EXPECT_EQ(TitleNumber(), "4");
        // The number is still 4, but the typed voucher and kind are gone: the form has started
        // afresh.
        EXPECT_EQ(ShownField(3), "");
        EXPECT_EQ(ShownField(5, 1), "");
    }
    // Tab stays on the number too, PgUp goes to the last booking, Esc ends.
    EXPECT_EQ(Run("B9{Down}e{Tab}", [] { BookingLoop(4); }), kWaiting);
    EXPECT_EQ(TitleNumber(), "4");
    EXPECT_EQ(Run("B9{Down}e{PgUp}", [] { BookingLoop(4); }), kWaiting);
    EXPECT_EQ(TitleNumber(), "3");
    EXPECT_EQ(Run("B9{Down}e{Esc}", [] { BookingLoop(4); }), -1);
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(BookingLoopTest, EveryLeavingKeyStoresAValidChangedBooking) {
    const struct {
        const char* key;
        const char* next;  // "" when the loop ended
    } cases[] = {{"{PgDn}", "4"}, {"{PgUp}", "2"}, {"{Tab}", "11"}, {"{Esc}", ""}};
    // The year is written anew for each key, so every run changes booking 3 from the same state.
    // Tab leads to 11, the first free number behind ten bookings.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        WriteNumbered(10);
        int status = Run(std::string(kToAmount) + "77" + c.key, [] { BookingLoop(3); });
        Entry changed = Numbered(3);
        changed.gross = "77";
        EXPECT_EQ(Stored(3), RecordOf(changed));
        // The change is made in place, so the count must not grow.
        EXPECT_EQ(store::BookingCount, 10);
        if (*c.next == 0) {
            EXPECT_EQ(status, -1);
        } else {
            EXPECT_EQ(status, kWaiting);
            EXPECT_EQ(TitleNumber(), c.next);
        }
    }
}

// At booking 1 PgUp rings and stays. At the other end the four PgDn go to 2 and to 3, the empty
// new booking, and the last two remain there without a bell.
TEST_F(BookingLoopTest, PagingRingsAtTheFirstAndEndsBehindTheLast) {
    WriteNumbered(2);
    EXPECT_EQ(Run("{PgUp}", [] { BookingLoop(1); }), kWaiting);
    EXPECT_EQ(platform::ScriptBackendStats().bells, 1);
    EXPECT_EQ(TitleNumber(), "1");
    EXPECT_EQ(ShownField(3), "B1");
    // Unchanged bookings are not written; behind the last comes one new one.
    bktest::Bytes before = FileBytes();
    EXPECT_EQ(Run("{PgDn}{PgDn}{PgDn}{PgDn}", [] { BookingLoop(1); }), kWaiting);
    EXPECT_EQ(TitleNumber(), "3");
    EXPECT_EQ(FileBytes(), before);
    // The earlier run rang once, so a 0 here also shows that the bells are counted per run.
    EXPECT_EQ(platform::ScriptBackendStats().bells, 0);
}

TEST_F(BookingLoopTest, FaultyBookingIsCorrectedWithTheTypedValues) {
    WriteNumbered(1);
    // Income at 16 % against the master rates 14 and 7, and a wrong date.
    std::string keys = "B2{Down}E{Down}45.01{Down}50{Down}16{Down}7{PgDn}";
    EXPECT_EQ(Run(keys, [] { BookingLoop(2); }), kWaiting);
    EXPECT_EQ(ShownMessage(7), "Datum falsch");
    EXPECT_EQ(ShownMessage(11), "MWSt.-Satz unzulässig");
    EXPECT_EQ(ShownMessage(13), "");
    // The message of form row 11 lies on screen row 12, starting at column 53.
    EXPECT_EQ(testsupport::AttrAt(53, 12), 0x80 | 0x10 | 12);
    EXPECT_EQ(bktest::Cells(2, 24, 78), kQuestion);
    // Any key but Esc brings the form back with the values as entered.
    EXPECT_EQ(Run(keys + "x", [] { BookingLoop(2); }), kWaiting);
    EXPECT_EQ(TitleNumber(), "2");
    // The date was completed with its closing point before it was refused, and the form returns it
    // in that shape.
    EXPECT_EQ(ShownField(7), "45.01.");
    EXPECT_EQ(ShownField(11), "16");
    EXPECT_EQ(ShownMessage(11), "");
    EXPECT_EQ(store::BookingCount, 1);
    // Mended, it is stored; Esc at the question ends the loop without writing.
    EXPECT_EQ(Run(keys + "{Enter}{Down}{Down}{Ctrl-B}3.1{Down}{Down}{Ctrl-B}7{PgDn}",
                  [] { BookingLoop(2); }),
              kWaiting);
    EXPECT_EQ(Stored(2), RecordOf({"B2", "E", "03.01.", "50", "7", "7", "", ""}));
    EXPECT_EQ(TitleNumber(), "3");
    // The year now has two bookings, so the same faulty entry is tried as number 3, and the count
    // of 2 below shows that it was not added.
    EXPECT_EQ(Run(keys + "{Esc}", [] { BookingLoop(3); }), -1);
    EXPECT_EQ(store::BookingCount, 2);
}

// A zero amount deletes, so an unreadable one must not pass for zero: booking 2 would be lost over
// a typing error.
TEST_F(BookingLoopTest, MistypedAmountIsRefusedNeverADeletion) {
    WriteNumbered(3);
    bktest::Bytes before = FileBytes();
    std::string keys = std::string(kToAmount) + "12.5.3{PgDn}";
    EXPECT_EQ(Run(keys, [] { BookingLoop(2); }), kWaiting);
    EXPECT_EQ(ShownMessage(9), "Betrag falsch");
    EXPECT_EQ(bktest::Cells(2, 24, 78), kQuestion);
    EXPECT_EQ(Run(keys + "{Esc}", [] { BookingLoop(2); }), -1);
    EXPECT_EQ(FileBytes(), before);

    // Such an amount from an older file is shown and can be left unchanged.
    WriteYear({Numbered(1), {"B2", "E", "02.03.", "1-2", "14", "7", "", ""}});
    before = FileBytes();
    // Leaving unchanged still runs the check, so the first Esc brings the message and the second,
    // at the question, ends the loop.
    EXPECT_EQ(Run("{Esc}", [] { BookingLoop(2); }), kWaiting);
    EXPECT_EQ(ShownMessage(9), "Betrag falsch");
    EXPECT_EQ(Run("{Esc}{Esc}", [] { BookingLoop(2); }), -1);
    EXPECT_EQ(FileBytes(), before);
}

// The rate 7 typed here would be allowed, but the fault lies in the master data and no entry in
// the form can mend it. Any key therefore ends the loop, even the "x" that elsewhere reopens the
// form.
TEST_F(BookingLoopTest, BrokenMasterRatesOfferNoCorrection) {
    WriteNumbered(1);
    bktest::PutMaster(master, store::kFullVatRate, "1.4.");
    std::string keys = "B2{Down}E{Down}1.1{Down}50{Down}7{Down}7{PgDn}";
    EXPECT_EQ(Run(keys, [] { BookingLoop(2); }), kWaiting);
    EXPECT_EQ(ShownMessage(11), "Stammdaten falsch");
    EXPECT_EQ(bktest::Cells(2, 24, 78), "  zurück zum Hauptmenü: beliebige Taste");
    EXPECT_EQ(Run(keys + "x", [] { BookingLoop(2); }), -1);
    EXPECT_EQ(store::BookingCount, 1);
}

TEST_F(BookingLoopTest, FullDiskOnceThenTheRecordIsStoredOnce) {
    WriteNumbered(2);
    platform::InjectFileFault(platform::FileOp::Write, 101);
    // The second step down passes over the rate, and the field left empty is stored as "0".
    std::string keys = "B3{Down}A{Down}1.2{Down}9.99{Down}{Down}61{PgDn}";
    EXPECT_EQ(Run(keys, [] { BookingLoop(3); }), kWaiting);
    EXPECT_NE(testsupport::Row(23).find("Festplatte ist voll"), std::string::npos);
    // After Esc the record is written again, and the loop ends.
    EXPECT_EQ(Run(keys + "{Esc}", [] { BookingLoop(3); }), -1);
    // Count, file size and contents together show that the repeated write did not append the
    // booking a second time.
    EXPECT_EQ(store::BookingCount, 3);
    EXPECT_EQ(FileBytes().size(), 4 * store::kBookingSize);
    EXPECT_EQ(Stored(3), RecordOf({"B3", "A", "01.02.", "9.99", "0", "61", "", ""}));
}

TEST_F(BookingLoopTest, FullYearKeepsToItsLastBooking) {
    // 32767 bookings: record 32767 is a real one, the rest read as empty.
    WriteNumbered(1);
    // The program's handle is closed before the file is resized behind its back; WriteFile opens
    // it again.
    platform::Close(store::BookingsFile);
    // This gives records 0 to 32766. Appending one more below makes 32768 records, and without
    // record 0 that is 32767 bookings.
    std::filesystem::resize_file(FilePath(), 32767 * store::kBookingSize);
    bktest::Bytes file = FileBytes();
    bktest::Bytes last = RecordOf(Numbered(7));
    file.insert(file.end(), last.begin(), last.end());
    WriteFile(file);
    ASSERT_EQ(store::BookingCount, 32767);
    // Both keys would lead to number 32768 here, PgDown as the next one and Tab as the first free
    // one, which a signed 16-bit number cannot hold.
    for (const char* key : {"{PgDn}", "{Tab}"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Run(std::string(kToAmount) + "5" + key, [] { BookingLoop(32767); }), kWaiting);
        EXPECT_EQ(bktest::Cells(2, 23, 78),
                  " Die Buchungsdatei ist voll: höchstens 32767 Buchungen pro Jahr.");
        EXPECT_EQ(bktest::Cells(2, 24, 78), " Taste ...");
        // The extra key dismisses the notice, and the form comes back on the last booking with the
        // changed amount kept.
        EXPECT_EQ(Run(std::string(kToAmount) + "5" + key + "x", [] { BookingLoop(32767); }),
                  kWaiting);
        EXPECT_EQ(TitleNumber(), "32767");
        EXPECT_EQ(ShownField(9), "5");
        EXPECT_EQ(store::BookingCount, 32767);
        EXPECT_EQ(FileBytes().size(), 32768 * store::kBookingSize);
    }
}

}  // namespace

namespace {

// Kind, date, amount, rate, account and money account are all wrong at once. The whole screen is
// compared, so messages in the wrong place or a repeated question would show too.
TEST_F(BookingLoopTest, FaultyBookingShowsEveryMessageAndOneQuestion) {
    WriteYear({{"A-1", "X", "45.01.", "1-2", "1.2.3", "500", "9", "Altbestand"}});
    bktest::Bytes before = FileBytes();
    EXPECT_EQ(Run("{Esc}", [] { BookingLoop(1); }), kWaiting);
    testsupport::ExpectScreen("faulty_booking");
    // The second Esc answers the single question. Were there one for each error, the script would
    // run out and the result would not be -1.
    EXPECT_EQ(Run("{Esc}{Esc}", [] { BookingLoop(1); }), -1);
    EXPECT_EQ(FileBytes(), before);
}

}  // namespace
