/*
 * Turns entries of the change log into German text in UTF-8: a heading line per entry, followed
 * where it applies by indented lines for changed fields, a reference or renumbered bookings.
 * AppendDescribed picks the wording by the entry's kind and is the one source of that text, for
 * the listing made in one go as well as for the one read in a stream. For a single booking, the
 * number lists of the sorts are first walked backwards to learn which number the booking had in
 * each stretch of the log. The entries are then filtered forwards, with a count of sorts that the
 * caller keeps and that has to start at 0.
 */
#include "store/change_log_listing.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/cp437.h"

namespace store {

namespace {

struct NamedField {
    std::string name;  // UTF-8
    TextField field;
};

// The order here is the order of the lines under an entry. The table is built on the first call,
// and C++ makes that initialisation happen once even when several threads list entries together.
const std::vector<NamedField>& BookingFieldNames() {
    static const std::vector<NamedField> fields = {
        {"Beleg", kVoucher},          {"Art", kKind},           {"Datum", kDate},
        {"Betrag", kGrossAmount},     {"MWSt.-Satz", kVatRate}, {"Konto", kAccount},
        {"Geldkonto", kMoneyAccount}, {"Text", kBookingText}};
    return fields;
}

const std::vector<NamedField>& MasterFieldNames() {
    static const std::vector<NamedField> fields = [] {
        std::vector<NamedField> all = {{"Firmenname", kCompanyName},
                                       {"Voller MWSt.-Satz", kFullVatRate},
                                       {"Ermäßigter MWSt.-Satz", kReducedVatRate},
                                       {"Steuerzeichen für den Drucker", kPrinterCodes}};
        // Accounts are counted from 0, while money accounts and standard texts start at 1; the
        // number in the label is the one handed to the field function, so both have to change
        // together.
        for (int a = 0; a < kAccountCount; ++a)
            all.push_back({"Konto " + std::to_string(a), AccountName(a)});
        for (int m = 1; m <= kMoneyAccountCount; ++m) {
            all.push_back({"Geldkonto " + std::to_string(m), MoneyAccountName(m)});
            all.push_back(
                {"Anfangsbestand Geldkonto " + std::to_string(m), MoneyAccountBalance(m)});
        }
        for (int t = 1; t <= kStandardTextCount; ++t)
            all.push_back({"Standardtext " + std::to_string(t), StandardText(t)});
        return all;
    }();
    return fields;
}

// Digits at the front are enough: "12x" gives 12. Text without a leading number, or one too large
// for 32 bits, leaves the 0, which InHistory never matches because it asks for a number above 0.
std::int32_t NumberOf(std::string_view text) {
    std::int32_t number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

std::vector<std::int16_t> MovesOf(const LogEntry& entry) {
    std::vector<std::int16_t> moves;
    SortMovesOf(entry, moves);
    return moves;
}

// Every byte taken from the log reaches the terminal as its glyph, never as
// a control: a tampered log could otherwise set the terminal's title.
void AppendLogged(std::string& out, std::string_view bytes) {
    platform::AppendCp437AsUtf8(out, bytes);
}

void AppendShown(std::string& out, std::string_view value) {
    // An empty value counts as blank too, since all_of is true for an empty range.
    if (std::all_of(value.begin(), value.end(), [](char byte) { return byte == ' '; })) {
        out += "(leer)";
        return;
    }
    out += '"';
    AppendLogged(out, value);
    out += '"';
}

// One line per field whose text differs between the two records.
void AppendChangedFields(std::string& out, const LogEntry& entry,
                         const std::vector<NamedField>& fields, std::size_t size) {
    // Both buffers have the size of the master data and serve bookings as well, so size must not
    // exceed kMasterDataSize.
    std::uint8_t before[kMasterDataSize], after[kMasterDataSize];
    std::string_view beforeHex = entry.Field("vorher"), afterHex = entry.Field("nachher");
    // Two hex digits make one byte. The lengths are tested first so that nothing is decoded into
    // the buffers unless it has exactly the record's size.
    if (beforeHex.size() != 2 * size || afterHex.size() != 2 * size ||
        !BytesOfHexTo(beforeHex, before) || !BytesOfHexTo(afterHex, after)) {
        out += "      (Datensatz unlesbar)\n";
        return;
    }
    for (const NamedField& named : fields) {
        std::string_view old = FieldText(before, named.field), now = FieldText(after, named.field);
        // Compares the fields' text, not the raw record, so bytes outside the named fields cause
        // no line.
        if (old == now) continue;
        // Texts that differ can look alike: blanks, or a zero shown as a blank.
        std::size_t line = out.size();
        out += "      ";
        out += named.name;
        out += ": ";
        // Positions are kept rather than views, because appending may move the string's memory.
        std::size_t oldAt = out.size();
        AppendShown(out, old);
        std::size_t oldSize = out.size() - oldAt;
        out += " → ";
        std::size_t nowAt = out.size();
        AppendShown(out, now);
        // The line is taken back when both sides came out the same, as when one value is empty and
        // the other three blanks: both read (leer). The sizes must be compared as well, since
        // quotes inside a value are not escaped: a shows as "a", which is also the beginning of
        // what a"b shows.
        if (out.size() - nowAt == oldSize && out.compare(oldAt, oldSize, out, nowAt, oldSize) == 0)
            out.resize(line);
        else
            out += '\n';
    }
}

// The reference a new booking was stored with, when it has one.
void AppendReferenceLine(std::string& out, const LogEntry& entry) {
    Text reference;
    if (entry.Field(kReferenceKey).empty()) return;
    if (!BytesOfHex(entry.Field(kReferenceKey), reference)) {
        out += "      Referenz unlesbar\n";
        return;
    }
    out += "      Referenz: \"";
    AppendLogged(out, reference);
    out += "\"\n";
}

// The entry's number, date and time, up to what it did.
void AppendHeading(std::string& out, const LogEntry& entry) {
    char number[16];
    auto [end, error] = std::to_chars(number, number + sizeof number, entry.sequence);
    // Numbers are right-aligned in six places: 42 gets four blanks before it, and one of six or
    // more digits gets none.
    std::size_t digits = error == std::errc() ? static_cast<std::size_t>(end - number) : 0;
    if (digits < 6) out.append(6 - digits, ' ');
    out.append(number, digits);
    out += "  ";
    std::string_view date = entry.date;
    // Ten characters are taken as YYYY-MM-DD and turned into DD.MM.YYYY; a date of another length
    // is shown as it stands.
    if (date.size() == 10) {
        AppendLogged(out, date.substr(8, 2));
        out += '.';
        AppendLogged(out, date.substr(5, 2));
        out += '.';
        AppendLogged(out, date.substr(0, 4));
    } else {
        AppendLogged(out, date);
    }
    out += ' ';
    AppendLogged(out, entry.time);
    out += "  ";
}

// The text in after has to bring the line end, because the field lines follow directly.
void AppendBookingWrite(std::string& out, const LogEntry& entry, std::string_view before,
                        std::string_view after) {
    AppendHeading(out, entry);
    out += before;
    AppendLogged(out, entry.Field("nr"));
    out += after;
    AppendChangedFields(out, entry, BookingFieldNames(), kBookingSize);
}

// A heading that ends with one field of the entry.
void AppendHeadingWith(std::string& out, const LogEntry& entry, std::string_view what,
                       std::string_view key) {
    AppendHeading(out, entry);
    out += what;
    AppendLogged(out, entry.Field(key));
    out += '\n';
}

// Each branch ends its text with a line end, so entries can be appended one after another. A kind
// not known here is still listed, by its name, instead of being dropped.
void AppendDescribed(std::string& out, const LogEntry& entry) {
    const Text& kind = entry.kind;
    if (kind == kLogNewBooking) {
        AppendBookingWrite(out, entry, "Neue Buchung Nr. ", "\n");
        AppendReferenceLine(out, entry);
    } else if (kind == kLogChangedBooking) {
        AppendBookingWrite(out, entry, "Buchung Nr. ", " geändert\n");
    } else if (kind == kLogDeletedBooking) {
        AppendBookingWrite(out, entry, "Buchung Nr. ", " gelöscht\n");
    } else if (kind == kLogMasterData) {
        AppendHeading(out, entry);
        out += "Stammdaten gespeichert\n";
        AppendChangedFields(out, entry, MasterFieldNames(), kMasterDataSize);
    } else if (kind == kLogSort) {
        AppendHeadingWith(
            out, entry, "Buchungen nach Datum sortiert, leere am Ende entfernt: ", "abgeschnitten");
        std::vector<std::int16_t> moves = MovesOf(entry);
        // Place k holds the old number of new booking k + 1, and bookings that kept their number
        // are left out: 2, 1, 3 gives "Nr. 1 war Nr. 2" and "Nr. 2 war Nr. 1", with nothing for 3.
        for (std::size_t k = 0; k < moves.size(); ++k)
            if (moves[k] != static_cast<std::int32_t>(k + 1))
                out += "      Nr. " + std::to_string(k + 1) + " war Nr. " +
                       std::to_string(moves[k]) + "\n";
    } else if (kind == kLogCreated) {
        AppendHeadingWith(out, entry, "Datei angelegt: ", "datei");
    } else if (kind == kLogState) {
        AppendHeading(out, entry);
        out += "Protokoll begonnen: ";
        AppendLogged(out, entry.Field("datei"));
        out += " mit ";
        AppendLogged(out, entry.Field("buchungen"));
        out += " Buchungen\n";
    } else if (kind == kLogFailed) {
        AppendHeading(out, entry);
        out += "Schreiben fehlgeschlagen (Fehler ";
        AppendLogged(out, entry.Field("code"));
        out += "), Eintrag ";
        AppendLogged(out, entry.Field("eintrag"));
        out += " nicht ausgeführt\n";
    } else if (kind == kLogCompleted) {
        AppendHeadingWith(out, entry, "Beim Start vollendet: Eintrag ", "eintrag");
    } else if (kind == kLogCutOff) {
        AppendHeading(out, entry);
        out += "Abgebrochene Zeile davor abgeschlossen\n";
    } else {
        AppendHeading(out, entry);
        out += "Unbekannte Art: ";
        AppendLogged(out, kind);
        out += '\n';
    }
}

}  // namespace

// The column widths follow AppendHeading: six places for the number, two blanks, ten for the date,
// one blank, then the time. A change to one needs the same change in the other.
std::string ListingHeading() { return "   Nr.  Datum      Zeit      Änderung\n"; }

// The function set here captures nothing and writes only to the string it is given, so calls for
// different entries do not share a result.
void ListEntriesAhead(LogReading& reading) {
    reading.makeAhead = [](const LogEntry& entry, std::string& made) {
        AppendDescribed(made, entry);
    };
}

// Without a text made ahead the entry is described on the spot, with the same result. A text made
// ahead has to belong to the entry passed along with it.
void AppendListed(std::string& out, const LogReading& reading, const LogEntry& entry) {
    if (reading.madeAhead != nullptr)
        out += *reading.madeAhead;
    else
        AppendDescribed(out, entry);
}

// The booking is named by its number after the last sort. With the lists {2, 1} and {3, 1, 2},
// booking 1 was number 3 before the second sort; the first sort had only two bookings, so 3 was
// written after it. That gives the numbers 0, 3, 1 and the choices false, true.
BookingHistory HistoryThroughSorts(const std::vector<std::vector<std::int16_t>>& sortMoves,
                                   std::int16_t booking) {
    // Back from the latest sort: a number beyond the sorted ones came later,
    // and what had it before was cut off.
    BookingHistory history;
    history.numbers.assign(sortMoves.size() + 1, 0);
    history.sortChosen.assign(sortMoves.size(), false);
    std::int32_t number = booking;
    for (std::size_t s = sortMoves.size() + 1; s-- > 0;) {
        history.numbers[s] = static_cast<std::int16_t>(number);
        // Stops the lookup below from indexing with 0 or less; once the number is 0 it stays 0 for
        // all earlier stretches.
        if (s == 0 || number <= 0) continue;
        const std::vector<std::int16_t>& moves = sortMoves[s - 1];
        bool chosen = number <= static_cast<std::int32_t>(moves.size());
        history.sortChosen[s - 1] = chosen;
        number = chosen ? moves[number - 1] : 0;
    }
    return history;
}

// Needs the log's entries in order, sorts included, because each sort moves sortsSeen on to the
// next number, even a sort that does not belong to the history. Sorts beyond those the history was
// built from match nothing. Entries that are neither a sort nor a booking write are left out.
bool InHistory(const BookingHistory& history, std::size_t& sortsSeen, const LogEntry& entry) {
    if (entry.kind == kLogSort) {
        bool chosen = sortsSeen < history.sortChosen.size() && history.sortChosen[sortsSeen];
        ++sortsSeen;
        return chosen;
    }
    std::int32_t number = sortsSeen < history.numbers.size() ? history.numbers[sortsSeen] : 0;
    return number > 0 && IsBookingWrite(entry) && NumberOf(entry.Field("nr")) == number;
}

// Goes through the entries twice: the number a booking had at the first entry is known only after
// all sorts have been collected. With booking at 0 or below, the filter is not consulted and every
// entry is listed.
std::string ChangeLogListing(const LogCheck& check, std::int16_t booking) {
    std::vector<std::vector<std::int16_t>> sortMoves;
    for (const LogEntry& entry : check.entries)
        if (entry.kind == kLogSort) sortMoves.push_back(MovesOf(entry));
    BookingHistory history = HistoryThroughSorts(sortMoves, booking);
    std::size_t sortsSeen = 0;
    std::string listing = ListingHeading();
    for (const LogEntry& entry : check.entries)
        if (booking <= 0 || InHistory(history, sortsSeen, entry)) AppendDescribed(listing, entry);
    return listing;
}

}  // namespace store
