#include "reports/ledger_lines.h"

#include <algorithm>
#include <span>
#include <utility>

#include "platform/workers.h"
#include "reports/booking_pass.h"
#include "reports/output_device.h"
#include "reports/print_lines.h"
#include "store/number_texts.h"

namespace reports {

namespace {

// Small enough that the first piece is soon there to print, large enough
// that handing a piece to a helper costs little beside making it.
constexpr std::size_t kPostingsPerPiece = 1024;
// Room for a printed line, so that a piece's text grows once.
constexpr std::size_t kLineRoom = 96;

// The gross amount stands in the column of the booking's kind, whatever
// its sign: the movement, negated where the booking pays out.
void AppendMovementLine(Text& text, const store::BookingRecord& booking, double movement,
                        double balance) {
    text += MarginText();
    text += store::FieldText(booking.bytes, store::kDate);
    text += "  ";
    store::AppendPadded(text, store::FieldText(booking.bytes, store::kVoucher), 12);
    store::AppendPadded(text, store::FieldText(booking.bytes, store::kBookingText), 28);
    if (PaysOut(booking)) {
        text.append(9, ' ');
        AppendMoney(text, -movement, 10);
    } else {
        AppendMoney(text, movement, 9);
        text.append(10, ' ');
    }
    AppendMoney(text, balance, 12);
}

void MakeLines(LedgerLines& lines, LedgerPiece& piece) {
    std::span<const store::BookingRecord> bookings = KeptBookings();
    const std::vector<std::int32_t>& postings = lines.postings[piece.account];
    piece.text.reserve(piece.count * kLineRoom);
    piece.ends.reserve(piece.count);
    double balance = piece.balance;
    for (std::size_t n = piece.first; n < piece.first + piece.count; ++n) {
        auto booking = static_cast<std::size_t>(postings[n]);
        double movement = lines.movements[booking];
        std::size_t begin = piece.text.size();
        balance += movement;
        AppendMovementLine(piece.text, bookings[booking], movement, balance);
        FinishMadeLine(piece.text, begin);
        piece.ends.push_back(static_cast<std::uint32_t>(piece.text.size()));
    }
}

}  // namespace

void StartLedgerLines(LedgerLines& lines, const std::vector<std::int32_t> postings[],
                      const double* movements, const MoneyBalances& opening,
                      const std::vector<int>& accounts) {
    lines.postings = postings;
    lines.movements = movements;
    lines.pieces.clear();
    lines.closing = opening;
    for (int account : accounts) {
        std::size_t count = postings[account].size();
        // Each piece starts from the balance before it, added up in the
        // order of the postings as one run through them adds it.
        double& balance = lines.closing.account[account];
        for (std::size_t first = 0; first < count; first += kPostingsPerPiece) {
            LedgerPiece piece{account, first, std::min(kPostingsPerPiece, count - first),
                              balance, {},    {}};
            for (std::size_t n = first; n < first + piece.count; ++n)
                balance += movements[static_cast<std::size_t>(postings[account][n])];
            lines.pieces.push_back(std::move(piece));
        }
    }
    lines.work = [&lines](int piece) {
        MakeLines(lines, lines.pieces[static_cast<std::size_t>(piece)]);
    };
    platform::StartParts(static_cast<int>(lines.pieces.size()), lines.work);
}

const LedgerPiece& AwaitLedgerPiece(LedgerLines& lines, std::size_t piece) {
    platform::AwaitPart(static_cast<int>(piece));
    return lines.pieces[piece];
}

namespace {

std::size_t LineBegin(const LedgerPiece& piece, std::size_t n) {
    return n == 0 ? 0 : piece.ends[n - 1];
}

}  // namespace

void PrintPieceLines(const LedgerPiece& piece, std::size_t first, std::size_t count) {
    std::string_view text = piece.text;
    // On the printer the lines go out in one piece.
    std::size_t each = ToPrinter() ? count : 1;
    for (std::size_t n = first; n < first + count; n += each) {
        std::size_t begin = LineBegin(piece, n);
        PrintMadeLines(text.substr(begin, piece.ends[n + each - 1] - begin));
    }
}

void ReleaseLedgerPiece(LedgerLines& lines, std::size_t piece) {
    Text().swap(lines.pieces[piece].text);
    std::vector<std::uint32_t>().swap(lines.pieces[piece].ends);
}

void FinishLedgerLines(LedgerLines&) { platform::FinishParts(); }

}  // namespace reports
