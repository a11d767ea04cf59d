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

std::string Shown(const Text& value) {
    if (value.find_first_not_of(' ') == Text::npos) return "(leer)";
    return "\"" + platform::Cp437ToUtf8(value) + "\"";
}

// One line per field whose text differs between the two records.
std::string ChangedFields(const LogEntry& entry, const std::vector<NamedField>& fields,
                          std::size_t size) {
    Text before, after;
    if (!BytesOfHex(entry.Field("vorher"), before) || !BytesOfHex(entry.Field("nachher"), after) ||
        before.size() != size || after.size() != size)
        return "      (Datensatz unlesbar)\n";
    auto bytes = [](const Text& record) {
        return reinterpret_cast<const std::uint8_t*>(record.data());
    };
    std::string lines;
    for (const NamedField& named : fields) {
        Text old = GetField(bytes(before), named.field), now = GetField(bytes(after), named.field);
        if (old != now && Shown(old) != Shown(now))
            lines +=
                std::string("      ") + named.name + ": " + Shown(old) + " → " + Shown(now) + "\n";
    }
    return lines;
}

// The reference a new booking was stored with, when it has one.
std::string ReferenceLine(const LogEntry& entry) {
    Text reference;
    if (entry.Field(kReferenceKey).empty()) return {};
    if (!BytesOfHex(entry.Field(kReferenceKey), reference)) return "      Referenz unlesbar\n";
    return "      Referenz: \"" + platform::Cp437ToUtf8(reference) + "\"\n";
}

// Every byte taken from the log reaches the terminal as its glyph, never as
// a control: a tampered log could otherwise set the terminal's title.
std::string Logged(std::string_view bytes) { return platform::Cp437ToUtf8(bytes); }

std::string Heading(const LogEntry& entry, const std::string& what) {
    std::string number = std::to_string(entry.sequence);
    Text date = entry.date.size() == 10 ? entry.date.substr(8, 2) + "." + entry.date.substr(5, 2) +
                                              "." + entry.date.substr(0, 4)
                                        : entry.date;
    return std::string(number.size() < 6 ? 6 - number.size() : 0, ' ') + number + "  " +
           Logged(date) + " " + Logged(entry.time) + "  " + what + "\n";
}

std::string Described(const LogEntry& entry) {
    const std::string nr = Logged(entry.Field("nr"));
    const Text& kind = entry.kind;
    if (kind == kLogNewBooking)
        return Heading(entry, "Neue Buchung Nr. " + nr) +
               ChangedFields(entry, BookingFieldNames(), kBookingSize) + ReferenceLine(entry);
    if (kind == kLogChangedBooking)
        return Heading(entry, "Buchung Nr. " + nr + " geändert") +
               ChangedFields(entry, BookingFieldNames(), kBookingSize);
    if (kind == kLogDeletedBooking)
        return Heading(entry, "Buchung Nr. " + nr + " gelöscht") +
               ChangedFields(entry, BookingFieldNames(), kBookingSize);
    if (kind == kLogMasterData)
        return Heading(entry, "Stammdaten gespeichert") +
               ChangedFields(entry, MasterFieldNames(), kMasterDataSize);
    if (kind == kLogSort) {
        std::vector<std::int16_t> moves = MovesOf(entry);
        std::string lines =
            Heading(entry, "Buchungen nach Datum sortiert, leere am Ende entfernt: " +
                               Logged(entry.Field("abgeschnitten")));
        for (std::size_t k = 0; k < moves.size(); ++k)
            if (moves[k] != static_cast<std::int32_t>(k + 1))
                lines += "      Nr. " + std::to_string(k + 1) + " war Nr. " +
                         std::to_string(moves[k]) + "\n";
        return lines;
    }
    if (kind == kLogCreated)
        return Heading(entry, "Datei angelegt: " + Logged(entry.Field("datei")));
    if (kind == kLogState)
        return Heading(entry, "Protokoll begonnen: " + Logged(entry.Field("datei")) + " mit " +
                                  Logged(entry.Field("buchungen")) + " Buchungen");
    if (kind == kLogFailed)
        return Heading(entry, "Schreiben fehlgeschlagen (Fehler " + Logged(entry.Field("code")) +
                                  "), Eintrag " + Logged(entry.Field("eintrag")) +
                                  " nicht ausgeführt");
    if (kind == kLogCompleted)
        return Heading(entry, "Beim Start vollendet: Eintrag " + Logged(entry.Field("eintrag")));
    if (kind == kLogCutOff) return Heading(entry, "Abgebrochene Zeile davor abgeschlossen");
    return Heading(entry, "Unbekannte Art: " + Logged(kind));
}

}  // namespace

std::string ListingHeading() { return "   Nr.  Datum      Zeit      Änderung\n"; }

std::string ListedEntry(const LogEntry& entry) { return Described(entry); }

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
        if (s == 0 || number <= 0) continue;
        const std::vector<std::int16_t>& moves = sortMoves[s - 1];
        bool chosen = number <= static_cast<std::int32_t>(moves.size());
        history.sortChosen[s - 1] = chosen;
        number = chosen ? moves[number - 1] : 0;
    }
    return history;
}

bool InHistory(const BookingHistory& history, std::size_t& sortsSeen, const LogEntry& entry) {
    if (entry.kind == kLogSort) {
        bool chosen = sortsSeen < history.sortChosen.size() && history.sortChosen[sortsSeen];
        ++sortsSeen;
        return chosen;
    }
    std::int32_t number = sortsSeen < history.numbers.size() ? history.numbers[sortsSeen] : 0;
    return number > 0 && IsBookingWrite(entry) && NumberOf(entry.Field("nr")) == number;
}

std::string ChangeLogListing(const LogCheck& check, std::int16_t booking) {
    std::vector<std::vector<std::int16_t>> sortMoves;
    for (const LogEntry& entry : check.entries)
        if (entry.kind == kLogSort) sortMoves.push_back(MovesOf(entry));
    BookingHistory history = HistoryThroughSorts(sortMoves, booking);
    std::size_t sortsSeen = 0;
    std::string listing = ListingHeading();
    for (const LogEntry& entry : check.entries)
        if (booking <= 0 || InHistory(history, sortsSeen, entry)) listing += Described(entry);
    return listing;
}

}  // namespace store
