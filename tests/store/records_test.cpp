/*
 * Checks how text is stored inside fixed-size records: a length byte at the field's offset, then
 * the characters, then zeros up to the capacity. The last case works on the process-wide
 * MasterData and BookingBuffer, so it leaves a null pointer and a blank booking behind for later
 * tests.
 */
#include "store/records.h"

#include <gtest/gtest.h>

#include <cstring>

#include "store/data_state.h"

namespace {

TEST(Records, SetFieldCutsAndZeroesBehindTheText) {
    std::uint8_t record[12];
    std::memset(record, 0xAA, sizeof record);
    store::SetField(record, {1, 5}, "abcdefgh");
    EXPECT_EQ(record[1], 5);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(record + 2), 5), "abcde");
    store::SetField(record, {1, 5}, "xy");
    // The field {1, 5} covers bytes 1 to 6; the 0xAA bytes on both sides must survive both writes.
    const std::uint8_t expected[12] = {0xAA, 2, 'x', 'y', 0, 0, 0, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_EQ(std::memcmp(record, expected, sizeof record), 0);
    EXPECT_EQ(store::GetField(record, {1, 5}), "xy");
}

TEST(Records, LengthBeyondCapacityReadsAsCapacity) {
    std::uint8_t record[8] = {255, 'a', 'b', 'c', 'x', 'x', 'x', 'x'};
    EXPECT_EQ(store::GetField(record, {0, 3}), "abc");
}

TEST(Records, BlankBookingFillsEveryFieldWithBlanks) {
    store::BookingRecord blank = store::BlankBooking();
    for (store::TextField field : store::kBookingFields) {
        EXPECT_EQ(blank.bytes[field.offset], field.capacity);
        EXPECT_EQ(store::GetField(blank.bytes, field), std::string(field.capacity, ' '));
    }
}

TEST(DataState, FieldAccessOnTheSharedBlocks) {
    store::MasterDataRecord block{};
    store::MasterData = &block;
    store::SetMasterField(store::AccountName(7), "Miete");
    // Length byte of name 7: names stand 26 bytes apart from 164 on, so 164 + 26 * 7 = 346.
    EXPECT_EQ(block.bytes[164 + 26 * 7], 5);
    EXPECT_EQ(store::MasterField(store::AccountName(7)), "Miete");
    store::SetBookingField(store::kKind, "E");
    EXPECT_EQ(store::BookingBuffer.bytes[11], 1);
    EXPECT_EQ(store::BookingField(store::kKind), "E");
    store::MasterData = nullptr;
    store::BookingBuffer = store::BlankBooking();
}

}  // namespace
