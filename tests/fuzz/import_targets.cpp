/*
 * Feeds arbitrary bytes to the readers of the statement import and aborts through Require when a
 * result breaks a rule. Each reader must either succeed or give a message, and the entries it
 * delivers go through CheckBooking, which turns them into booking records and examines the fields.
 * The rules come from the input itself, from two fixed layouts, or are left at their defaults.
 */
#include "fuzz/import_targets.h"

#include <cstdlib>
#include <string_view>

#include "fuzz/fuzz_targets.h"
#include "import/camt_reader.h"
#include "import/csv_reader.h"
#include "import/entry_booking.h"
#include "import/statement_file.h"
#include "store/records.h"
#include "store/setting_lines.h"

namespace fuzzing {

namespace {

// Every booking an entry becomes fits its fields and holds no control byte.
void CheckBooking(const import::StatementEntry& entry, const import::ImportRules& rules) {
    import::EntryBooking booking;
    std::string message;
    // Refusing an entry is a valid result as long as the message says why.
    if (!import::BookingOfEntry(entry, rules, 1, booking, message)) {
        Require(!message.empty());
        return;
    }
    for (store::TextField field : store::kBookingFields) {
        // Looks at the length byte in the record itself; with a capacity of 10 it may be 0 to 10.
        Require(booking.record.bytes[field.offset] <= field.capacity);
        // The cast keeps bytes from 0x80 up from counting as negative, and so as control bytes,
        // where char is signed.
        for (char c : store::GetField(booking.record.bytes, field))
            Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    }
}

import::ImportRules RulesOf(std::string_view text){std::vector<store::SettingLine> lines;
std::string message;
import::ImportRules rules;
// The rules passed in here are fixed texts, so a failure is a mistake in this file or in the
// parser and not a matter of the input.
if (!store::SplitSettingLines(text, lines, message) ||
    !import::ParseImportRules(lines, rules, message))
    std::abort();
return rules;
}  // namespace

}  // namespace fuzzing

void ImportRulesReader(const std::uint8_t* data, std::size_t size) {
    std::vector<store::SettingLine> lines;
    std::string message;
    import::ImportRules rules;
    if (!store::SplitSettingLines(Bytes(data, size), lines, message) ||
        !import::ParseImportRules(lines, rules, message)) {
        // rfind with position 0 tests only the start: a refusal has to begin with the word for the
        // line.
        Require(message.rfind("Zeile ", 0) == 0);
        return;
    }
    import::StatementEntry entry;
    // The parity of the input's length chooses the direction, so that inputs reach both income and
    // expense.
    entry.income = size % 2 == 0;
    entry.cents = 4999;
    entry.date = {2024, 3, 4};
    entry.name = "Telekom Deutschland GmbH";
    entry.purpose = "Rechnung M\xC3\xA4rz";
    entry.voucherBase = "12/1";
    CheckBooking(entry, rules);
}

void BankCsvReader(const std::uint8_t* data, std::size_t size) {
    // Static, so the layouts are parsed once and not again for every input. They differ in
    // separator, header line, date format and in having one amount column or two.
    static const import::ImportRules layouts[] = {
        RulesOf("csv\n trenner ;\n zeichensatz windows-1252\n ueberspringen 1\n"
                " datum \"Buchungstag\" TT.MM.JJ\n betrag \"Betrag\"\n name \"Name\"\n"
                " zweck \"Zweck\"\nregel\n name a\n konto 80\n"),
        RulesOf("csv\n trenner tab\n ohne kopfzeile\n datum 1 JJJJ-MM-TT\n soll 2\n haben 3\n"
                " dezimal punkt\n name 4\n zweck 5\n"),
    };
    for (const import::ImportRules& rules : layouts) {
        std::string message;
        bool read = import::ReadCsv(
            import::SourceOfBytes(Bytes(data, size)), rules.csv, 2024,
            [&rules](const import::StatementEntry& entry) {
                // Runs while ReadCsv is still reading, so entries delivered before a later error
                // are checked too.
                CheckBooking(entry, rules);
                return true;
            },
            message);
        Require(read || !message.empty());
    }
}

void CamtReader(const std::uint8_t* data, std::size_t size) {
    import::CamtResult result;
    std::string message;
    import::ImportRules none;
    bool read = import::ReadCamt(
        import::SourceOfBytes(Bytes(data, size)), result,
        [&none](const import::StatementEntry& entry) {
            CheckBooking(entry, none);
            return true;
        },
        message);
    Require(read || !message.empty());
}

}  // namespace fuzzing
