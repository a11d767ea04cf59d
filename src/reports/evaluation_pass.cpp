/*
 * Prepares an evaluation in a single read of the bookings. PrepareEvaluation takes the room, then
 * KeepBookings hands over each block and Prepare parses its records, splits the amounts and, if
 * wanted, makes the printed lines. Afterwards InTable tells which table a booking belongs to and
 * PreparedLine gives its text. Blocks can be worked on side by side because each writes only its
 * own entries of pass.bookings and its own Text in pass.lines.
 */
#include "reports/evaluation_pass.h"

#include <algorithm>
#include <span>

#include "reports/booking_pass.h"
#include "reports/net_and_tax.h"
#include "reports/print_lines.h"
#include "reports/report_period.h"
#include "store/data_state.h"
#include "store/number_texts.h"

namespace reports {

namespace {

// Indexed by kIncome and kExpense.
constexpr char kKindLetters[2] = {'E', 'A'};

void Prepare(EvaluationPass& pass, EvaluationMode mode, const bool (&wanted)[2], bool withLines,
             std::uint32_t block, std::size_t first, std::size_t count) {
    std::span<const store::BookingRecord> kept = KeptBookings();
    Text& lines = pass.lines[block];
    for (std::size_t n = first; n < first + count; ++n) {
        const std::uint8_t* record = kept[n].bytes;
        PreparedBooking& booking = pass.bookings[n];
        std::string_view kind = store::FieldText(record, store::kKind);
        // A kind field that is not exactly one character becomes a zero character, which matches
        // neither letter and keeps the booking out of both tables.
        booking.kind = kind.size() == 1 ? kind[0] : '\0';
        booking.account = 0;
        store::ParseInteger(store::FieldText(record, store::kAccount), booking.account);
        booking.inPeriod = InReportPeriod(store::FieldText(record, store::kDate));
        // Entries are reused from an earlier evaluation, so amounts and line are reset even for a
        // booking that is skipped below.
        booking.amounts = {};
        booking.block = block;
        booking.lineBegin = booking.lineEnd = 0;
        // InTable reads kind, account and inPeriod, so these have to be set first.
        if (!(wanted[kIncome] && InTable(booking, mode, kIncome)) &&
            !(wanted[kExpense] && InTable(booking, mode, kExpense)))
            continue;
        BookingAmounts& amounts = booking.amounts;
        amounts.gross = store::BookedAmount(store::FieldText(record, store::kGrossAmount));
        amounts.rate = store::DecimalOrZero(store::FieldText(record, store::kVatRate));
        NetAndTax split = SplitBookedGross(amounts.gross, amounts.rate);
        amounts.net = split.net;
        amounts.tax = split.tax;
        if (!withLines) continue;
        // Offsets stay valid if lines grows and moves. Two lines of 90 bytes each would get 0 to
        // 90 and 90 to 180.
        booking.lineBegin = static_cast<std::uint32_t>(lines.size());
        AppendBookingLine(lines, record, amounts);
        booking.lineEnd = static_cast<std::uint32_t>(lines.size());
    }
}

}  // namespace

bool InTable(const PreparedBooking& booking, EvaluationMode mode, int kind) {
    if (booking.kind != kKindLetters[kind]) return false;
    // A single-account evaluation wants exactly the chosen account; the other modes leave out
    // bookings with account 0.
    if (mode == SingleAccount ? booking.account != ChosenAccount : booking.account == 0)
        return false;
    return booking.inPeriod;
}

void PrepareEvaluation(EvaluationPass& pass, EvaluationMode mode, const bool (&wanted)[2],
                       bool withLines) {
    std::int32_t count = std::max<std::int32_t>(store::BookingCount, 0);
    pass.count = static_cast<std::size_t>(count);
    // The room only grows: 200 bookings after 1000 use the old array again. Old entries need no
    // copying, as Prepare fills each one anew.
    if (pass.room < pass.count) {
        pass.bookings.reset(new PreparedBooking[pass.count]);
        pass.room = pass.count;
    }
    // Has to be done before KeepBookings, since resizing while blocks are being filled would move
    // the Texts under the helpers.
    pass.lines.resize(KeptBlocks(count));
    // The room for the lines is taken here, so that the helpers, which would
    // each start an arena of their own for it, only fill it.
    for (Text& lines : pass.lines) {
        lines.clear();
        if (withLines) lines.reserve(static_cast<std::size_t>(kKeptBlockLength) * kMadeLineRoom);
    }
    KeepBookings([&pass, mode, &wanted, withLines](std::int32_t block, std::int32_t first,
                                                   std::int32_t length) {
        Prepare(pass, mode, wanted, withLines, static_cast<std::uint32_t>(block),
                static_cast<std::size_t>(first), static_cast<std::size_t>(length));
    });
}

// The view points into pass.lines and lasts only until the pass is prepared again. It is empty for
// a booking without a line; n must be below pass.count.
std::string_view PreparedLine(const EvaluationPass& pass, std::size_t n) {
    const PreparedBooking& booking = pass.bookings[n];
    return std::string_view(pass.lines[booking.block])
        .substr(booking.lineBegin, booking.lineEnd - booking.lineBegin);
}

}  // namespace reports
