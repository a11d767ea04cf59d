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
        if (Shown(old) != Shown(now))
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

std::string Heading(const LogEntry& entry, const std::string& what) {
    std::string number = std::to_string(entry.sequence);
    std::string date = entry.date.size() == 10
                           ? entry.date.substr(8, 2) + "." + entry.date.substr(5, 2) + "." +
                                 entry.date.substr(0, 4)
                           : entry.date;
    return std::string(number.size() < 6 ? 6 - number.size() : 0, ' ') + number + "  " + date +
           " " + entry.time + "  " + what + "\n";
}

std::string Described(const LogEntry& entry) {
    const Text nr = entry.Field("nr");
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
                               entry.Field("abgeschnitten"));
        for (std::size_t k = 0; k < moves.size(); ++k)
            if (moves[k] != static_cast<std::int32_t>(k + 1))
                lines += "      Nr. " + std::to_string(k + 1) + " war Nr. " +
                         std::to_string(moves[k]) + "\n";
        return lines;
    }
    if (kind == kLogCreated) return Heading(entry, "Datei angelegt: " + entry.Field("datei"));
    if (kind == kLogState)
        return Heading(entry, "Protokoll begonnen: " + entry.Field("datei") + " mit " +
                                  entry.Field("buchungen") + " Buchungen");
    if (kind == kLogFailed)
        return Heading(entry, "Schreiben fehlgeschlagen (Fehler " + entry.Field("code") +
                                  "), Eintrag " + entry.Field("eintrag") + " nicht ausgeführt");
    if (kind == kLogCompleted)
        return Heading(entry, "Beim Start vollendet: Eintrag " + entry.Field("eintrag"));
    if (kind == kLogCutOff) return Heading(entry, "Abgebrochene Zeile davor abgeschlossen");
    return Heading(entry, "Unbekannte Art: " + platform::Cp437ToUtf8(kind));
}

// The entries of one booking's history, latest first: its writes under the
// number it had then, and each sort that gave it its next number.
std::vector<bool> HistoryOf(const std::vector<LogEntry>& entries, std::int32_t number) {
    std::vector<bool> chosen(entries.size(), false);
    for (std::size_t i = entries.size(); i-- > 0 && number > 0;) {
        const LogEntry& entry = entries[i];
        if (IsBookingWrite(entry) && NumberOf(entry.Field("nr")) == number) chosen[i] = true;
        if (entry.kind == kLogSort) {
            // A number beyond the sorted ones came later; what had it before was cut off.
            std::vector<std::int16_t> moves = MovesOf(entry);
            chosen[i] = number <= static_cast<std::int32_t>(moves.size());
            number = chosen[i] ? moves[number - 1] : 0;
        }
    }
    return chosen;
}

}  // namespace

std::string ChangeLogListing(const LogCheck& check, std::int16_t booking) {
    std::vector<bool> chosen = booking > 0 ? HistoryOf(check.entries, booking)
                                           : std::vector<bool>(check.entries.size(), true);
    std::string listing = "   Nr.  Datum      Zeit      Änderung\n";
    for (std::size_t i = 0; i < check.entries.size(); ++i)
        if (chosen[i]) listing += Described(check.entries[i]);
    return listing;
}

}  // namespace store
