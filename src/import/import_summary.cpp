/*
 * Turns the outcome of an import into German UTF-8 text: summary lines, and a table of the new
 * bookings. Both public functions only read the outcome, so it has to be filled before either is
 * called. Booking numbers are not taken from the records but counted on from firstNumber, which is
 * right only while bookings stands in the order of its numbers. Record fields are in code page 437
 * and are converted on their way into the table.
 */
#include "import/import_run.h"
#include "platform/cp437.h"
#include "store/records.h"

namespace import {

namespace {

std::string Count(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A field of a booking in UTF-8, padded with blanks to width characters.
std::string Column(const store::BookingRecord& record, store::TextField field, std::size_t width) {
    // Padding comes before the conversion: in code page 437 a character is one byte, so size()
    // counts characters. In UTF-8 an umlaut takes two bytes and the column would come out one
    // blank short.
    Text text = store::GetField(record.bytes, field);
    if (text.size() < width) text.append(width - text.size(), ' ');
    return platform::Cp437ToUtf8(text);
}

// Counts bytes and converts nothing, so it suits digits and other ASCII text. A text longer than
// width is returned whole and pushes the rest of the line to the right.
std::string RightAligned(const Text& text, std::size_t width) {
    return (text.size() < width ? std::string(width - text.size(), ' ') : std::string()) + text;
}

}  // namespace

std::vector<std::string> SummaryLines(const ImportRequest& request, const ImportOutcome& outcome) {
    std::vector<std::string> lines = outcome.notes;
    int count = static_cast<int>(outcome.bookings.size());
    // With firstNumber 41, three bookings give " (Nr. 41 bis 43)", one gives " (Nr. 41)" and none
    // gives nothing.
    std::string range = count == 0   ? ""
                        : count == 1 ? " (Nr. " + std::to_string(outcome.firstNumber) + ")"
                                     : " (Nr. " + std::to_string(outcome.firstNumber) + " bis " +
                                           std::to_string(outcome.firstNumber + count - 1) + ")";
    // A probe leaves stored at 0, so its line counts the bookings themselves.
    lines.push_back(request.probe
                        ? Count(count, "Buchung würde", "Buchungen würden") + " gespeichert" +
                              range + "; Probe: nichts gespeichert"
                        : Count(outcome.stored, "Buchung", "Buchungen") + " gespeichert" + range);
    lines.push_back(Count(outcome.already, "Eintrag war", "Einträge waren") + " schon eingelesen");
    lines.push_back(Count(outcome.otherYear, "Eintrag liegt", "Einträge liegen") +
                    " außerhalb des Jahres " + std::to_string(request.year) +
                    (outcome.otherYear == 0   ? ""
                     : outcome.otherYear == 1 ? " und wurde übergangen"
                                              : " und wurden übergangen"));
    if (outcome.withoutAmount > 0)
        lines.push_back(Count(outcome.withoutAmount, "Eintrag", "Einträge") +
                        " ohne Betrag übergangen");
    lines.push_back(outcome.unassigned == 0
                        ? std::string("Keine Buchung ohne Konto")
                        : Count(outcome.unassigned, "Buchung hat", "Buchungen haben") +
                              " noch kein Konto: mit \"Fehler suchen\" ergänzen");
    return lines;
}

std::string ProbeTable(const ImportOutcome& outcome) {
    // The heading fits the widths used below: 5 for the number, 10 for the voucher, 6 for the
    // date, 10 for the amount, 5 each for rate and account. Change them together.
    std::string table = "  Nr. Beleg      Art Datum      Betrag  Satz Konto Geld Text\n";
    // Wider than the 16 bits of firstNumber, so counting on does not wrap at 32767.
    std::int32_t number = outcome.firstNumber;
    for (const store::NewBooking& b : outcome.bookings) {
        const store::BookingRecord& r = b.record;
        Text account = store::GetField(r.bytes, store::kAccount);
        table += RightAligned(std::to_string(number++), 5) + " " + Column(r, store::kVoucher, 10) +
                 " " + Column(r, store::kKind, 1) + "   " + Column(r, store::kDate, 6) + " " +
                 RightAligned(store::GetField(r.bytes, store::kGrossAmount), 10) + " " +
                 RightAligned(store::GetField(r.bytes, store::kVatRate), 5) + " " +
                 RightAligned(account.empty() ? Text("?") : account, 5) + "    " +
                 Column(r, store::kMoneyAccount, 1) + " " +
                 platform::Cp437ToUtf8(store::GetField(r.bytes, store::kBookingText)) + "\n";
    }
    return table;
}

}  // namespace import
