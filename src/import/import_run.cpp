/*
 * Carries an import from the statement files to stored bookings and then compares the bank's
 * closing balances with the ledger. Import checks the change log and the money account, loads
 * rules, currency and known references into a Context, and has ReadStatement hand the entries to
 * TakeEntry, which skips them, collects them as bookings or refuses the whole run. Storing waits
 * until every file is read and the total is known to fit, so a refusal before that point writes no
 * booking. A probe takes the same path without storing.
 */
#include "import/import_run.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "bookings/booking_check.h"
#include "export/account_assignment.h"
#include "import/entry_booking.h"
#include "import/read_statement.h"
#include "import/statement_amounts.h"
#include "platform/cp437.h"
#include "reports/money_balance.h"
#include "store/book_writes.h"
#include "store/data_state.h"

namespace import {

namespace {

// Returns false in every case, so a caller can set the message and give up in one statement.
bool Refuse(ImportOutcome& outcome, const std::string& why) {
    outcome.message = why;
    return false;
}

// Without the change log the import could not tell what it stored before.
bool CheckLog(const store::ChangeLogStart& log, ImportOutcome& outcome) {
    if (!log.unavailable && log.code == 0) return true;
    return Refuse(outcome, platform::Cp437ToUtf8(store::ChangeLogPath()) +
                               ": das Änderungsprotokoll ist nicht lesbar; ohne es wird nichts "
                               "eingelesen.");
}

// Everything the entries of one import are checked against.
struct Context {
    // Both pointers are borrowed from the caller of Import and are set before any helper uses
    // them.
    const ImportRequest* request = nullptr;
    ImportOutcome* outcome = nullptr;
    ImportRules rules;
    std::string currency;                    // of the books
    std::unordered_set<Text> references;     // stored before or taken in this import
    std::unordered_map<Text, int> seenHere;  // per file: how often a reference came
    std::int32_t room = 0;                   // bookings that still fit
    std::int32_t newCount = 0;               // new bookings, also beyond the room
};

// False comes only with a message in outcome and means that the whole import is refused. An entry
// that is merely skipped is counted and gives true.
bool TakeEntry(Context& c, const StatementEntry& entry) {
    ImportOutcome& outcome = *c.outcome;
    // An entry without a currency is taken to be in that of the books. This test comes first, so a
    // foreign currency refuses the import even when the amount is zero or the year is another.
    if (!entry.currency.empty() && entry.currency != c.currency)
        return Refuse(outcome, entry.place + ": der Betrag ist in " + entry.currency +
                                   ", die Bücher des Jahres " + std::to_string(c.request->year) +
                                   " sind in " + c.currency + ". Es wurde nichts eingelesen.");
    if (entry.cents == 0) {
        ++outcome.withoutAmount;
        return true;
    }
    if (entry.date.year != c.request->year) {
        ++outcome.otherYear;
        return true;
    }
    EntryBooking booking;
    std::string message;
    if (!BookingOfEntry(entry, c.rules, c.request->moneyAccount, booking, message))
        return Refuse(outcome, message + ". Es wurde nichts eingelesen.");
    // The same reference again in one file is another entry: two equal
    // payments on one day.
    int seen = ++c.seenHere[booking.reference];
    // The second "R" in a file becomes "R~2", the third "R~3". Reading the same file again numbers
    // them alike, so each is found among the stored references.
    if (seen > 1) booking.reference += "~" + std::to_string(seen);
    // The insert both looks up and records the reference, so the same entry in a later file of
    // this run also counts as already there.
    if (!c.references.insert(booking.reference).second) {
        ++outcome.already;
        return true;
    }
    // Beyond the room only the counting goes on, so that the refusal at the end can name the full
    // number. Duplicates must be sorted out before this, or they would use up room.
    if (++c.newCount > c.room) return true;
    // A faulty booking is still taken, to be completed later. It gets a note only when a rule
    // produced it; without a rule the empty account is expected and the entry counts as
    // unassigned.
    bookings::BookingErrors errors = bookings::ValidateBooking(booking.record, *store::MasterData);
    if (booking.rule == nullptr) {
        ++outcome.unassigned;
    } else if (errors != 0) {
        outcome.notes.push_back(entry.place + ": die Regel \"" + booking.rule->title +
                                "\" ergibt eine fehlerhafte Buchung (Konto oder MWSt.-Satz "
                                "passt nicht zu den Stammdaten); mit \"Fehler suchen\" ergänzen");
    }
    outcome.bookings.push_back({booking.record, booking.reference});
    return true;
}

bool ReadRulesAndCurrency(Context& c) {
    const ImportRequest& request = *c.request;
    // A file named in the request must exist, while the default one may be missing; the second
    // argument of ReadImportRules below makes that difference.
    Text rulesName = request.rulesFile.empty() ? DefaultRulesFile(store::DataDirectory)
                                               : platform::Utf8ToCp437(request.rulesFile);
    std::string message;
    if (!ReadImportRules(rulesName, !request.rulesFile.empty(), c.rules, message))
        return Refuse(*c.outcome, message + ". Es wurde nichts eingelesen.");
    exports::AccountAssignment assignment;
    if (!exports::ReadAccountAssignment(exports::DefaultAssignmentFile(store::DataDirectory), false,
                                        assignment, message))
        return Refuse(*c.outcome, message);
    c.currency = exports::BooksCurrency(request.year, assignment);
    return true;
}

bool ReadReferences(Context& c) {
    std::vector<store::LoggedReference> logged;
    platform::IoResult code = store::ReadLoggedReferences(logged);
    if (code != 0)
        return Refuse(*c.outcome, "Das Änderungsprotokoll ist nicht lesbar (Fehler " +
                                      std::to_string(code) + "); es wurde nichts eingelesen.");
    // Loaded once before any file is read, so that each entry needs only a lookup in the set.
    for (const store::LoggedReference& r : logged) c.references.insert(r.reference);
    return true;
}

// The records of the open books, record 0 first.
bool ReadRecords(std::vector<store::BookingRecord>& records, std::string& message) {
    // One more than the number of bookings, because record 0 stands before the first of them.
    records.resize(static_cast<std::size_t>(store::BookingCount) + 1);
    std::size_t done = 0;
    platform::IoResult code = platform::Seek(store::BookingsFile, 0);
    if (code == 0)
        code = platform::BlockRead(store::BookingsFile, records.data(),
                                   records.size() * store::kBookingSize, done);
    // A short read counts as a failure even when the code is 0.
    if (code == 0 && done == records.size() * store::kBookingSize) return true;
    message = "Die Buchungen sind nicht lesbar (Fehler " + std::to_string(code) + ")";
    return false;
}

std::string DateInWords(const StatementDate& d) {
    auto two = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
    return two(d.day) + "." + two(d.month) + "." + std::to_string(d.year);
}

// The closing balance of each statement against the money account's
// balance at its day, as the ledger counts it.
void CompareBalances(const ImportRequest& request, const CamtResult& camt,
                     const std::vector<store::BookingRecord>& records, const std::string& currency,
                     ImportOutcome& outcome) {
    for (const CamtStatement& s : camt.statements) {
        // A statement without a known closing balance is passed over without a note.
        if (!s.closing.known) continue;
        std::string head = "Abgleich Auszug " + s.number + ": ";
        if (s.closing.date.year != request.year) {
            outcome.notes.push_back(head + "der Schlusssaldo vom " + DateInWords(s.closing.date) +
                                    " liegt nicht im Jahr " + std::to_string(request.year) +
                                    ", kein Vergleich.");
            continue;
        }
        // Month and day as one number that grows through the year: 31 March gives 331, 31 December
        // 1231. The year can be left out because other years were sorted out above.
        auto key = static_cast<std::int16_t>(s.closing.date.day + 100 * s.closing.date.month);
        double balance = reports::MoneyBalancesAt(*store::MasterData, records, key)
                             .account[request.moneyAccount];
        // Rounding is needed because the balance is a double: 0.29 * 100 comes out just below 29,
        // and a plain cast would make it 28 and report a difference that is not there.
        auto cents = static_cast<std::int64_t>(std::llround(balance * 100));
        std::string account = "Geldkonto " + std::to_string(request.moneyAccount);
        if (cents == s.closing.cents) {
            outcome.notes.push_back(head + "Schlusssaldo " + AmountInWords(s.closing.cents) + " " +
                                    currency + " am " + DateInWords(s.closing.date) +
                                    " stimmt mit " + account + " überein.");
        } else {
            outcome.notes.push_back(head + "ABWEICHUNG: Schlusssaldo der Bank am " +
                                    DateInWords(s.closing.date) + " " +
                                    AmountInWords(s.closing.cents) + " " + currency + ", " +
                                    account + " " + AmountInWords(cents) + " " + currency +
                                    " (Unterschied " + AmountInWords(s.closing.cents - cents) +
                                    "). Fehlt eine Buchung oder ist eine doppelt?");
        }
    }
}

bool Import(const ImportRequest& request, const store::ChangeLogStart& log,
            ImportOutcome& outcome) {
    if (!CheckLog(log, outcome)) return false;
    int m = request.moneyAccount;
    // The range is tested first, since the number then selects a field of the master data and
    // later an element of the balances.
    if (m < 1 || m > store::kMoneyAccountCount ||
        store::GetField(store::MasterData->bytes, store::MoneyAccountName(m)).empty())
        return Refuse(outcome, "Geldkonto " + std::to_string(m) +
                                   " ist in den Stammdaten nicht angelegt (Geldbestandskonten 1 "
                                   "bis 8).");
    Context c;
    c.request = &request;
    c.outcome = &outcome;
    if (!ReadRulesAndCurrency(c) || !ReadReferences(c)) return false;
    // With a limit of 32767 and 32760 bookings stored, 7 more fit.
    c.room = store::kMaxBookings - store::BookingCount;
    CamtResult all;
    for (const std::string& file : request.files) {
        CamtResult camt;
        // Within one file a repeated reference is another payment, but across files it is the same
        // entry in overlapping statements. Without this reset the second file would yield "R~2"
        // and the entry would be booked twice.
        c.seenHere.clear();
        std::string message;
        bool read = ReadStatement(
            file, c.rules, request.year,
            [&c](const StatementEntry& entry) { return TakeEntry(c, entry); }, camt, message);
        // When TakeEntry refused, the reason is already in outcome.message and the local message
        // may be empty; a fault of the reader itself comes in message.
        if (!read) return Refuse(outcome, message.empty() ? outcome.message : message);
        all.statements.insert(all.statements.end(), camt.statements.begin(), camt.statements.end());
    }
    // Must come before storing: TakeEntry stopped collecting at the limit, so the list would be
    // incomplete.
    if (c.newCount > c.room)
        return Refuse(outcome, "Die Auszüge ergäben " + std::to_string(c.newCount) +
                                   " neue Buchungen, hinter Buchung " +
                                   std::to_string(store::BookingCount) +
                                   " ist aber nur Platz für " + std::to_string(c.room) +
                                   " (höchstens 32767 im Jahr). Es wurde nichts eingelesen.");
    outcome.firstNumber = static_cast<std::int16_t>(store::BookingCount + 1);
    if (!request.probe && !outcome.bookings.empty()) {
        platform::IoResult code = store::StoreNewBookings(outcome.bookings);
        if (code != 0)
            return Refuse(outcome, "Die Buchungen konnten nicht gespeichert werden (Fehler " +
                                       std::to_string(code) + "). Es wurde nichts eingelesen.");
        outcome.stored = static_cast<int>(outcome.bookings.size());
    }
    std::vector<store::BookingRecord> records;
    std::string message;
    // The bookings may already be stored by now, so a failure here only costs the comparison and
    // the import still counts as done.
    if (!ReadRecords(records, message)) {
        outcome.notes.push_back(message + ", kein Abgleich.");
        return true;
    }
    // A probe has written nothing, so its bookings are added in memory and the comparison shows
    // the balance the real import would lead to.
    if (request.probe)
        for (const store::NewBooking& b : outcome.bookings) records.push_back(b.record);
    CompareBalances(request, all, records, c.currency, outcome);
    return true;
}

}  // namespace

ImportOutcome RunImport(const ImportRequest& request, const store::ChangeLogStart& log) {
    ImportOutcome outcome;
    outcome.done = Import(request, log, outcome);
    // A refused run hands out no half-collected bookings; its message, counters and notes remain.
    if (!outcome.done) outcome.bookings.clear();
    return outcome;
}

}  // namespace import
