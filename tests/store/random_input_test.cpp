// Data files and number texts of any content: readers never read beyond a
// field, never crash, and a text that reads gives a value that writes back.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "store/number_texts.h"
#include "store/records.h"

namespace {

TEST(RandomInput, FieldsOfAnyRecordStayWithinTheirCapacity) {
    // A fixed seed gives the same sequence on every run, so a failing record can be produced
    // again.
    std::mt19937 random(89);
    store::MasterDataRecord master;
    store::BookingRecord booking;
    for (int run = 0; run < 200; ++run) {
        for (auto& b : master.bytes) b = static_cast<std::uint8_t>(random());
        for (auto& b : booking.bytes) b = static_cast<std::uint8_t>(random());
        // Accounts are numbered from 0, standard texts from 1 up to and including their count.
        for (int n = 0; n < store::kAccountCount; ++n)
            EXPECT_LE(store::GetField(master.bytes, store::AccountName(n)).size(), 25u);
        for (int t = 1; t <= store::kStandardTextCount; ++t)
            EXPECT_LE(store::GetField(master.bytes, store::StandardText(t)).size(), 28u);
        for (const store::TextField& f : store::kBookingFields)
            EXPECT_LE(store::GetField(booking.bytes, f).size(), f.capacity);
    }
}

TEST(RandomInput, NumberTextsReadOrFailCleanly) {
    std::mt19937 random(1988);
    // Signs, separators, the exponent letter, the blank, $ and some hex digits are mixed in, so
    // that many texts come close to a valid number without being one.
    const std::string alphabet = "0123456789+-.,Ee $AFaf";
    for (int run = 0; run < 20000; ++run) {
        std::string text;
        int length = static_cast<int>(random() % 14);
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        // Starts at 1, since a refused text has to set it to 0; value below works the same way.
        std::int32_t whole = 1;
        if (!store::ParseInteger(text, whole)) {
            EXPECT_EQ(whole, 0) << text;
        }
        double value = 1;
        if (store::ParseDecimal(text, value)) {
            Text shown = store::RealToText(value, 12, 2);
            // Two decimals always bring a point, but infinity is written as INF without one. A
            // text such as 9E999 must therefore be refused by ParseDecimal and not read as
            // infinity.
            EXPECT_NE(shown.find('.'), Text::npos) << text;
        } else {
            EXPECT_EQ(value, 0) << text;
        }
    }
}

}  // namespace
