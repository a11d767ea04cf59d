// A full year: bookings typed through the booking form up to the 32767th
// (all of them in the long run, the last few otherwise, behind a file of
// bookings written beforehand), every report, the search and the error
// search over them, the sort, and the 32768th refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

#include "harness/fixtures.h"
#include "harness/harness.h"
#include "store/data_state.h"
#include "store/records.h"
#include "support/bookings_file.h"

namespace harness {
namespace {

constexpr int kYear = store::kMaxBookings;

// Booking k, with dates out of order so that the sort has work.
testsupport::BookingTexts FieldsOf(int k) {
    auto twoDigits = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    std::string date = twoDigits((k * 7) % 28 + 1) + "." + twoDigits((k * 5) % 12 + 1) + ".";
    return {"T" + std::to_string(k),
            k % 3 == 0 ? "A" : "E",
            date,
            std::to_string(k % 500 + 1),
            "14",
            k % 3 == 0 ? "61" : "7",
            "1",
            "Posten " + std::to_string(k)};
}

// The keys of booking k in the form, the date typed short.
std::string TypedBooking(int k) {
    testsupport::BookingTexts f = FieldsOf(k);
    std::string keys;
    for (const std::string& field :
         {f.voucher, f.kind, f.date.substr(0, 5), f.gross, f.rate, f.account, f.money, f.text})
        keys += field + "{Enter}";
    return keys;
}

TEST(FullYear, BookingsUpToTheLastOneThroughTheFormThenEveryReportAndTheSort) {
    const int typed = FullRun() ? kYear : 25;
    const int written = kYear - typed;
    Files files = SmallYear(0);
    std::vector<testsupport::BookingTexts> texts;
    for (int k = 1; k <= written; ++k) texts.push_back(FieldsOf(k));
    std::string bookings = testsupport::BookingsFileOf(texts);
    for (auto& [name, bytes] : files)
        if (name == "FINORAK.B93") bytes = bookings;
    fs::path dir = FreshDirectory("year");
    WriteAll(dir, files);

    Plan plan;
    // New bookings from the main screen, then one form after the other; the
    // form behind the last possible booking is left with Esc.
    plan.keys = "B{Enter}{Space}";
    plan.moreKeys = [&](int chunk) -> std::string {
        if (chunk < typed) return TypedBooking(written + chunk + 1);
        return chunk == typed ? "{Esc}" : "";
    };
    std::vector<std::string> steps = TourSteps();
    // The sort, and new bookings again: refused.
    steps.push_back("E{Left}{Down}{Enter}");
    steps.push_back("B{Enter}{Space}");
    plan.steps = steps;
    plan.ackScreen = "höchstens 32767 Buchungen pro Jahr";
    plan.timeoutSeconds = FullRun() ? 7200 : 120;
    auto started = std::chrono::steady_clock::now();
    Outcome o = RunProgramIn(dir, plan);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    EXPECT_EQ(o.status, kKeysUsedUp) << (o.killed ? "killed" : "");
    EXPECT_EQ(o.stepsStarted, static_cast<int>(steps.size()));
    EXPECT_TRUE(o.boxes.empty()) << testing::PrintToString(o.boxes);
    EXPECT_TRUE(o.acknowledged) << "booking 32768 was not refused with the full file's message";

    // Sorted: every booking once, in date order.
    std::string file = Bytes(ReadAll(dir), "FINORAK.B93");
    ASSERT_EQ(file.size(), (kYear + 1) * store::kBookingSize);
    std::map<std::string, int> seen;
    int previousKey = 0;
    bool ordered = true;
    for (int k = 1; k <= kYear; ++k) {
        const auto* record =
            reinterpret_cast<const std::uint8_t*>(file.data()) + k * store::kBookingSize;
        ++seen[std::string(store::GetField(record, store::kVoucher))];
        Text date = store::GetField(record, store::kDate);
        int key = std::stoi(std::string(date.substr(0, 2))) +
                  100 * std::stoi(std::string(date.substr(3, 2)));
        ordered = ordered && key >= previousKey;
        previousKey = key;
    }
    EXPECT_TRUE(ordered) << "the sort left the bookings out of date order";
    int once = 0;
    for (int k = 1; k <= kYear; ++k) once += seen["T" + std::to_string(k)] == 1;
    EXPECT_EQ(once, kYear) << "bookings lost or doubled";

    long first = o.residentKb.empty() ? 0 : o.residentKb.front();
    long last = o.residentKb.empty() ? 0 : o.residentKb.back();
    std::printf(
        "full year: %d bookings typed through the form behind %d written, every report, "
        "search, error search and sort run, booking 32768 refused; %.1f s, resident "
        "memory %ld kB at the first booking, %ld kB at the last\n",
        typed, written, seconds, first, last);
    std::string samples;
    for (long kb : o.residentKb) samples += " " + std::to_string(kb);
    std::printf("resident memory (kB) every 1000 bookings:%s\n", samples.c_str());
    // Memory stays flat while the bookings are typed: from the 1000th booking
    // on (the program warmed up), no growth with their number.
    if (o.residentKb.size() >= 3) {
        EXPECT_LE(last, o.residentKb[1] + 256) << samples;
    }
}

}  // namespace
}  // namespace harness
