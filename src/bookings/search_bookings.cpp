/*
 * Lists on the screen the bookings whose text contains a typed string and adds up their gross
 * amounts. The file is reopened and then read once from booking 1 to BookingCount, and matches are
 * written as they are found, with a pause whenever a page is full. Each record passes through the
 * shared BookingBuffer, so whatever it held before is lost. An empty search text, or Esc at a
 * pause, ends the search without a sum.
 */
#include "bookings/search_bookings.h"

#include <string>

#include "platform/system.h"
#include "platform/terminal/console.h"
#include "platform/terminal/keyboard.h"
#include "store/data_state.h"
#include "store/error_box.h"
#include "store/number_texts.h"
#include "ui/prompts.h"
#include "ui/windows.h"

namespace bookings {

namespace {

constexpr std::uint8_t kEsc = 27;
// Matches on the first screen, under the three heading lines.
constexpr std::uint32_t kFirstPage = 21;
// Matches on every later screen, under the empty line after the pause.
constexpr std::uint32_t kLaterPage = 23;

Text AskSearchText() {
    ui::OpenWindow(3, 5, 78, 15, 33, 26, " S U C H E N  von Buchungen ", 15);
    platform::WriteLn();
    platform::WriteLn(" Sie können nach den Anfangszeichen von Buchungstexten suchen."_cp);
    platform::WriteLn();
    platform::WriteLn(" Die gefundenen Buchungen werden mit folgenden Angaben angezeigt:"_cp);
    platform::WriteLn(" Nr. = Buchungsnummer");
    platform::WriteLn(" EAK = Einnahme/Ausgabe-Konto");
    platform::WriteLn(" GBK = Geldbestandkonto");
    platform::WriteLn();
    platform::Write(" Nach welchen Zeichen soll gesucht werden? ");
    Text searchText = platform::ReadLine(kSearchTextLength);
    ui::CloseWindow();
    return searchText;
}

void WriteListingHead() {
    platform::ClrScr();
    // The columns here and in the rule below have to agree with the widths in SearchListingLine.
    platform::WriteLn("Nr. Beleg         Datum   Brutto     MWSt. EAK GBK Buchungstext" +
                      std::string(12, ' ') + store::IntToText(store::Year, 4));
    platform::WriteLn(
        "--- ---------- -  ------  ---------- ----- --- --- ----------------------------");
    platform::WriteLn();
}

// The dotted rule and the wait at the end of a screen; false for Esc.
bool PauseGoesOn() {
    platform::WriteLn(std::string(79, '\xF9'));
    if (platform::ReadKeyStroke().ch == kEsc) return false;
    platform::WriteLn();
    return true;
}

}  // namespace

bool MatchesSearchText(const store::BookingRecord& booking, std::string_view searchText) {
    Text text = store::GetField(booking.bytes, store::kBookingText);
    // An empty search text would be found in any non-empty booking text; SearchBookings returns
    // before it gets that far.
    return !text.empty() && text.find(searchText) != Text::npos;
}

Text SearchListingLine(std::int32_t number, const store::BookingRecord& booking) {
    auto field = [&booking](store::TextField f) { return store::GetField(booking.bytes, f); };
    // With full fields the widths add up to 4 + 11 + 1 + 2 + 6 + 2 + 11 + 7 + 4 + 3 + 28 = 79, so
    // a match stays on one line of an 80-column screen, as the page count assumes.
    return store::Padded(std::to_string(number), 4) + store::Padded(field(store::kVoucher), 11) +
           field(store::kKind) + "  " + field(store::kDate) + "  " +
           store::Padded(field(store::kGrossAmount), 11) +
           store::Padded(field(store::kVatRate), 7) + store::Padded(field(store::kAccount), 4) +
           store::Padded(field(store::kMoneyAccount), 3) + field(store::kBookingText);
}

void SearchBookings() {
    // Reopening comes before the question, so a failure is shown before the user has typed
    // anything.
    platform::IoResult code = store::ReopenBookingsFile();
    if (code != 0) {
        store::ErrorBox(code);
        return;
    }
    Text searchText = AskSearchText();
    if (searchText.empty()) return;
    WriteListingHead();
    std::uint32_t listed = 0, limit = kFirstPage;
    double sum = 0;
    // One pass from booking 1 on; a read that fails leaves nothing to go on with.
    code = platform::Seek(store::BookingsFile, 1);
    for (std::int32_t i = 1; i <= store::BookingCount; ++i) {
        // On the first round code still holds the result of the seek, so a failed seek skips the
        // read and is caught by the next line.
        if (code == 0) code = platform::ReadRecord(store::BookingsFile, &store::BookingBuffer);
        if (code != 0) platform::EndProgram(code);
        if (!MatchesSearchText(store::BookingBuffer, searchText)) continue;
        platform::WriteGlyphs(SearchListingLine(i, store::BookingBuffer));
        platform::WriteLn();
        sum += store::BookedAmount(store::BookingField(store::kGrossAmount));
        // The pause comes as soon as the page is full, even if no further match follows.
        if (++listed == limit) {
            if (!PauseGoesOn()) return;
            // The limit counts all matches so far, so the pauses come after 21, 44 and 67 of them.
            // Three heading lines, 21 matches and the rule make 25 lines, as do one empty line, 23
            // matches and the rule.
            limit += kLaterPage;
        }
    }
    platform::WriteLn();
    platform::Write(Text("Summe der Bruttobeträge: "_cp) + store::RealToText(sum, 4, 2) + " DM ");
    ui::WaitForAnyKey();
}

}  // namespace bookings
