/*
 * Checks reading, writing and clearing single bookings against a real bookings file. A test
 * prepares the file with WriteYear or the record buffer with Load, makes one call, then compares
 * Buffer, Stored or FileBytes. Faults must be injected before the call they are to hit. Calls that
 * may open the ErrorBox go through Run, which gives -1 if the action returned and
 * kScriptExhaustedStatus if it still waited for a key.
 */
#include <gtest/gtest.h>

#include "bookings/booking_records.h"
#include "bookings_fixture.h"
#include "platform/terminal/script_backend.h"

namespace {

using namespace bookings;
using bktest::Bytes;
using bktest::Numbered;
using bktest::RecordOf;

using BookingRecords = bktest::BookingsTest;

TEST_F(BookingRecords, ReadsStoredBookingsAndBlankBeyondTheLast) {
    WriteYear({Numbered(1), Numbered(2), Numbered(3)});
    ASSERT_TRUE(ReadBooking(2));
    EXPECT_EQ(Buffer(), RecordOf(Numbered(2)));
    // Beyond the last booking the file is not touched at all.
    platform::InjectFileFault(platform::FileOp::Seek, 5, "", 0, true);
    platform::InjectFileFault(platform::FileOp::Read, 5, "", 0, true);
    // 4 is the first number past the three bookings, 32767 the largest an std::int16_t holds.
    for (int n : {4, 5, 32767}) {
        // Booking 9 goes into the buffer first, so a blank buffer afterwards must come from
        // ReadBooking itself.
        Load(Numbered(9));
        EXPECT_TRUE(ReadBooking(static_cast<std::int16_t>(n)));
        EXPECT_EQ(Buffer(), bktest::BlankRecord()) << n;
    }
}

TEST_F(BookingRecords, FailedReadIsShownAndReported) {
    WriteYear({Numbered(1), Numbered(2)});
    for (platform::FileOp op : {platform::FileOp::Seek, platform::FileOp::Read}) {
        // The ErrorBox waits for Esc.
        platform::InjectFileFault(op, 152);
        // The x does not close the box, so its text is still on row 23 when the script runs out.
        EXPECT_EQ(Run("x", [] { ReadBooking(2); }), platform::kScriptExhaustedStatus);
        EXPECT_NE(testsupport::Row(23).find("nicht betriebsbereit"), std::string::npos);
        // The first run has used up its fault, so the second needs a new one.
        platform::InjectFileFault(op, 152);
        bool read = true;
        EXPECT_EQ(Run("{Esc}", [&] { read = ReadBooking(2); }), -1);
        EXPECT_FALSE(read);
    }
}

TEST_F(BookingRecords, ReadBeyondTheFileEndIsAFailure) {
    // A file shortened behind the program's back.
    WriteYear({Numbered(1)});
    // With the count raised to 2, number 2 passes as stored, but the file ends after booking 1.
    store::BookingCount = 2;
    bool read = true;
    EXPECT_EQ(Run("{Esc}", [&] { read = ReadBooking(2); }), -1);
    EXPECT_FALSE(read);
}

TEST_F(BookingRecords, WriteBehindTheLastGrowsTheFileByOneRecord) {
    WriteYear({Numbered(1), Numbered(2)});
    Load(Numbered(3));
    BookingChanged = true;
    // A write that succeeds at once leaves FormResult alone; one that showed the ErrorBox sets it
    // to 0.
    FormResult = 1;
    WriteBooking(3);
    EXPECT_EQ(store::BookingCount, 3);
    EXPECT_FALSE(BookingChanged);
    EXPECT_EQ(FormResult, 1);
    // Three bookings make four records, because record 0 is reserved.
    EXPECT_EQ(FileBytes().size(), 4 * store::kBookingSize);
    EXPECT_EQ(Stored(3), RecordOf(Numbered(3)));
    EXPECT_EQ(Stored(2), RecordOf(Numbered(2)));

    // Overwriting keeps the count and the size.
    Load(Numbered(7));
    WriteBooking(1);
    EXPECT_EQ(store::BookingCount, 3);
    EXPECT_EQ(FileBytes().size(), 4 * store::kBookingSize);
    EXPECT_EQ(Stored(1), RecordOf(Numbered(7)));
}

TEST_F(BookingRecords, NoWriteOnTheReservedRecordOrBehindTheNewOne) {
    WriteYear({Numbered(1)});
    Bytes before = FileBytes();
    Load(Numbered(5));
    WriteBooking(0);
    // With one booking stored, only 2 may be appended; 3 would leave a gap.
    WriteBooking(3);
    WriteBooking(-1);
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(store::BookingCount, 1);
}

TEST_F(BookingRecords, FailedWriteIsRetriedWholeUntilItSucceeds) {
    const struct {
        platform::FileOp op;
        int code;
        int failures;
        const char* keys;
    } cases[] = {
        // Keys other than Esc do not close the ErrorBox; it comes again after each Esc.
        {platform::FileOp::Write, 101, 2, "x{Enter}{Esc}{Esc}"},
        {platform::FileOp::Seek, 150, 1, "{Esc}"},
        {platform::FileOp::Sync, 160, 1, "{Esc}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        WriteYear({Numbered(1), Numbered(2)});
        // The index lets that many calls pass first, so two faults fail two writes in a row.
        for (int i = 0; i < c.failures; ++i)
            platform::InjectFileFault(c.op, static_cast<platform::IoResult>(c.code), "", i);
        Load(Numbered(3));
        FormResult = 1;
        EXPECT_EQ(Run(c.keys, [] { WriteBooking(3); }), -1);
        EXPECT_EQ(FormResult, 0);
        EXPECT_EQ(store::BookingCount, 3);
        EXPECT_EQ(FileBytes().size(), 4 * store::kBookingSize);
        EXPECT_EQ(Stored(3), RecordOf(Numbered(3)));
        // One bell for each failure: the x and Enter add none.
        EXPECT_EQ(platform::ScriptBackendStats().bells, c.failures);
    }
}

TEST_F(BookingRecords, FailedWriteBehindTheLastLeavesNoPartOfARecord) {
    Bytes file = FileBytes();
    Bytes one = RecordOf(Numbered(1));
    file.insert(file.end(), one.begin(), one.end());
    // These 30 bytes are a torn second booking, which the count of 1 leaves out.
    file.insert(file.end(), one.begin(), one.begin() + 30);
    WriteFile(file);
    ASSERT_EQ(store::BookingCount, 1);
    platform::InjectFileFault(platform::FileOp::Write, 101);
    Load(Numbered(2));
    // The program ends while the ErrorBox waits.
    EXPECT_EQ(Run("", [] { WriteBooking(2); }), platform::kScriptExhaustedStatus);
    // Record 0 and booking 1 remain; the torn tail is gone even though the write never succeeded.
    EXPECT_EQ(FileBytes().size(), 2 * store::kBookingSize);
}

TEST_F(BookingRecords, ClearBookingGivesTheBlankBooking) {
    Load(Numbered(4));
    ClearBooking();
    EXPECT_EQ(Buffer(), bktest::BlankRecord());
}

}  // namespace
