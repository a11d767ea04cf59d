#include "reports/money_ledger.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/terminal/console.h"
#include "platform/terminal/keyboard.h"
#include "reports/booking_pass.h"
#include "reports/ledger_lines.h"
#include "reports/money_balance.h"
#include "reports/output_device.h"
#include "reports/print_lines.h"
#include "reports/report_period.h"
#include "store/data_state.h"
#include "store/error_box.h"
#include "store/number_texts.h"
#include "ui/windows.h"

namespace reports {

namespace {

constexpr std::int16_t kLedgerWidth = 79;
constexpr char kEsc = 27;

// The state of one run: the accounts shown and the sums over them.
struct LedgerRun {
    int first = 1, last = 8;                // the account numbers chosen
    MoneyBalances opening;                  // at the first day, by account
    double openingSum = 0, closingSum = 0;  // over the accounts shown
    std::uint8_t lines = 0;                 // on the current page
    // By account, where its bookings of the period stand among the kept
    // bookings, in file order.
    std::vector<std::int32_t> postings[store::kMoneyAccountCount + 1];
    // By kept booking where it has a place: set there on the helpers alone,
    // so that the room for a year is filled once.
    std::unique_ptr<double[]> movements;
    LedgerLines movementLines;  // made ahead, piece after piece
    std::size_t nextPiece = 0;  // the first piece not printed yet
};

Text AccountName(int account) { return store::MasterField(store::MoneyAccountName(account)); }

// False on Esc, which ends the ledger at once.
bool WaitForKey() { return platform::ReadKeyStroke().ch != kEsc; }

// Waits for "RETURN", Esc or a digit 0..8 at the cursor, echoing each key;
// false on Esc. RETURN and 0 choose all accounts.
bool ChooseAccounts(LedgerRun& run) {
    ui::OpenWindow(3, 5, 78, 18, 33, 26, " GELDBESTANDKONTEN ", 112);
    platform::WriteLn();
    platform::WriteLn(" Achten Sie darauf, daß die Kontostände nur dann korrekt angezeigt"_cp);
    platform::WriteLn(" werden, wenn die Buchungen in sortierter Reihenfolge vorliegen!");
    platform::WriteLn();
    platform::WriteLn(" Wenn Sie nur ein einzelnes Konto sehen möchten, geben Sie bitte eine"_cp);
    platform::WriteLn(" der Nummern 1 bis 8 ein. Wenn Sie alle Konten sehen möchten, drücken"_cp);
    platform::WriteLn(" Sie bitte nur auf die RETURN-Taste."_cp);
    platform::WriteLn();
    platform::WriteLn(" <ESC> = Abbruch   <1...8> = Kontonummer   <RETURN> = Alle Konten");
    platform::WriteLn();
    platform::Write(" Welches Konto? ");
    const int x = platform::WhereX(), y = platform::WhereY();
    int choice = -1;
    bool escaped = false;
    while (choice < 0) {
        platform::GotoXY(x, y);
        platform::KeyStroke key = platform::ReadKeyStroke();
        if (key.ch == 0) continue;
        platform::WriteChar(static_cast<char>(key.ch));
        if (key.ch == '\r' || key.ch == kEsc) {
            escaped = key.ch == kEsc;
            choice = 0;
        } else if (key.ch >= '0' && key.ch <= '8') {
            choice = key.ch - '0';
        }
    }
    ui::CloseWindow();
    if (escaped) return false;
    run.first = choice == 0 ? 1 : choice;
    run.last = choice == 0 ? store::kMoneyAccountCount : choice;
    return true;
}

// The last account is lowered past unnamed ones; false with the message when
// none of the chosen accounts is left.
bool ChosenAccountsExist(LedgerRun& run) {
    while (run.last > 0 && AccountName(run.last).empty()) --run.last;
    if (run.last >= run.first) return true;
    store::OpenErrorWindow();
    platform::WriteLn(" Geldbestandskonto Nr. " + std::to_string(run.first) +
                      " wurde nicht angelegt!");
    platform::Write(" Taste ...");
    platform::ReadKeyStroke();
    ui::CloseWindow();
    return false;
}

// The balance of every account at the first day of the period: its opening
// balance and every booking dated before the period, wherever it stands in
// the file, so that an unsorted file gives the same balances. The same pass
// finds each account's bookings of the period, so that its ledger goes
// through them alone, and the movements of both, each block of bookings
// sorted out on the helper that read it.
void SortOutBookings(LedgerRun& run) {
    run.opening = OpeningBalances(*store::MasterData);
    auto count = static_cast<std::size_t>(std::max<std::int32_t>(store::BookingCount, 0));
    // By booking: the account within the period, its negation before it, 0
    // where the ledger has no place for it.
    std::vector<std::int8_t> places(count, 0);
    run.movements.reset(new double[count]);
    KeepBookings([&run, &places](std::int32_t first, std::int32_t length) {
        std::span<const store::BookingRecord> bookings = KeptBookings();
        for (auto n = static_cast<std::size_t>(first); n < static_cast<std::size_t>(first + length);
             ++n) {
            int account = MoneyAccountOf(bookings[n]);
            if (account == 0) continue;
            std::int16_t key = PeriodKey(store::FieldText(bookings[n].bytes, store::kDate));
            if (key > ReportPeriod.LastKey) continue;
            run.movements[n] = MovementOf(bookings[n]);
            places[n] = static_cast<std::int8_t>(key < ReportPeriod.FirstKey ? -account : account);
        }
    });
    for (std::size_t n = 0; n < count; ++n) {
        if (places[n] > 0)
            run.postings[places[n]].push_back(static_cast<std::int32_t>(n));
        else if (places[n] < 0)
            run.opening.account[-places[n]] += run.movements[n];
    }
}

void AccountHeading(int account) {
    Text name = AccountName(account);
    PrintStoredLine(PrintMargin() + "K O N T O   " + std::to_string(account) + " :     " + name +
                    Text(name.size() < 55 ? 55 - name.size() : 0, ' ') +
                    store::IntToText(store::Year, 4));
    PrintRule(kLedgerWidth, kSingleRule);
}

void ColumnHeading() {
    PrintText(PrintMargin() + "Datum   Beleg       Buchungstext                   " +
              "Zugang    Abgang  Kontostand" + Text(kLineEnd));
}

// A full page ends with the dotted rule and starts again with the heading;
// false on Esc.
bool BreakPage(int account, LedgerRun& run) {
    PrintRule(kLedgerWidth, kDottedRule);
    if (ToPrinter()) {
        PrintText("\r\n\r\n\r\n");
        RequestNewSheet(
            "Die Seite ist voll. Drücken Sie bitte auf eine beliebige Taste, sobald\r\n"
            "der Drucker stillsteht und sobald ein neues Blatt eingelegt ist. "_cp);
    }
    if (!WaitForKey()) return false;
    platform::Write("\r\n\r\n\r\n");
    if (ToPrinter()) platform::ClrScr();
    AccountHeading(account);
    ColumnHeading();
    run.lines = 4;
    return true;
}

// One account's ledger; false on Esc.
bool AccountLedger(int account, LedgerRun& run) {
    AccountHeading(account);
    ColumnHeading();
    PrintText(kLineEnd);
    double balance = run.opening.account[account];
    run.openingSum += balance;
    PrintText(PrintMargin() + ReportPeriod.FirstDay +
              "              Anfangsbestand                 " + Text(16, ' ') + Money(balance, 12) +
              Text(kLineEnd));
    run.lines = 5;

    std::vector<LedgerPiece>& pieces = run.movementLines.pieces;
    for (; run.nextPiece < pieces.size() && pieces[run.nextPiece].account == account;
         ++run.nextPiece) {
        const LedgerPiece& piece = AwaitLedgerPiece(run.movementLines, run.nextPiece);
        // The lines up to the end of the page at once.
        for (std::size_t n = 0; n < piece.count;) {
            if (run.lines >= PageLength + 1 && !BreakPage(account, run)) return false;
            std::size_t room = static_cast<std::size_t>(PageLength + 1 - run.lines);
            std::size_t count = std::min(room, piece.count - n);
            PrintPieceLines(piece, n, count);
            run.lines = static_cast<std::uint8_t>(run.lines + count);
            n += count;
        }
        ReleaseLedgerPiece(run.movementLines, run.nextPiece);
    }
    run.closingSum += run.movementLines.closing.account[account];
    PrintRule(kLedgerWidth, kSingleRule);

    bool moreFollow = account < run.last;
    bool wait = !ToPrinter();
    if (ToPrinter()) {
        PrintText("\r\n\r\n\r\n");
        run.lines += 3;
        if (moreFollow) {
            wait = true;
            RequestNewSheet(
                "Falls erforderlich, für das nächste Konto bitte ein neues Blatt\r\n"
                "einlegen und anschließend eine beliebige Taste betätigen. "_cp);
        } else if (run.lines > PageLength - 5) {
            wait = true;
            RequestNewSheet(
                "Die Seite ist voll. Drücken Sie bitte auf eine beliebige Taste, sobald\r\n"
                "der Drucker stillsteht und sobald ein neues Blatt eingelegt ist. "_cp);
        }
    }
    if (wait && !WaitForKey()) return false;
    if (ToPrinter() || moreFollow)
        platform::ClrScr();
    else
        PrintText("\r\n\r\n\r\n");
    return true;
}

void BalanceLine(const Text& caption, const Text& day, double sum) {
    PrintText(PrintMargin() + caption + day + store::YearText + ": " + Money(sum, 12) + "  DM" +
              Text(kLineEnd));
}

void FinalLines(const LedgerRun& run) {
    bool one = run.first == run.last;
    Text caption = one ? Text("Kontostand am ") : Text("Summe der Kontostände am "_cp);
    PrintText(kLineEnd);
    BalanceLine(caption, ReportPeriod.FirstDay, run.openingSum);
    BalanceLine(caption, ReportPeriod.LastDay, run.closingSum);
    PrintRule(kLedgerWidth, kSingleRule);
    // Decided on the cents shown, so that a difference too small to show
    // is no loss.
    double difference = store::RoundDecimal(run.closingSum - run.openingSum, 2);
    PrintText(PrintMargin() + (difference >= 0 ? "Gewinn:  " : "Verlust: ") +
              Money(std::fabs(difference), one ? 27 : 38) + "  DM" + Text(kLineEnd));
    PrintRule(kLedgerWidth, kDoubleRule);
    if (ToPrinter())
        PrintText("\r\n\r\n\r\n");
    else
        platform::ReadKeyStroke();
}

}  // namespace

void MoneyLedgerReport() {
    NamePrintJob("Bankkonten");
    platform::IoResult code = store::ReopenBookingsFile();
    if (code > 0) {
        store::ErrorBox(code);
        return;
    }
    LedgerRun run;
    if (!ChooseAccounts(run) || !ChosenAccountsExist(run)) return;
    platform::ClrScr();
    SortOutBookings(run);
    std::vector<int> accounts;
    for (int account = run.first; account <= run.last; ++account)
        if (!AccountName(account).empty()) accounts.push_back(account);
    StartLedgerLines(run.movementLines, run.postings, run.movements.get(), run.opening, accounts);
    bool whole = true;
    for (std::size_t n = 0; whole && n < accounts.size(); ++n)
        whole = AccountLedger(accounts[n], run);
    FinishLedgerLines(run.movementLines);
    if (whole) FinalLines(run);
}

}  // namespace reports
