/*
 * Turns one statement entry into a booking record and into a reference that recognises it again.
 * BookingOfEntry first refuses an amount too wide for its field, then takes the first matching
 * rule and fills the record from entry and rule, with a fallback wherever the rule is null or
 * leaves a setting empty. The reference comes from the entry alone, so editing the rules does not
 * change it. booking.rule points into the caller's vector of rules, which must outlive the booking
 * and stay unchanged.
 */
#include "import/entry_booking.h"

#include <algorithm>

#include "import/nearest_cp437.h"
#include "import/statement_amounts.h"
#include "store/sha256.h"

namespace import {

namespace {

constexpr std::size_t kHashDigits = 20;  // of the SHA-256: 80 bits

// An empty list gives true, so a condition the rule leaves out never blocks it.
bool Contains(const Text& folded, const std::vector<Text>& parts) {
    for (const Text& part : parts)
        if (folded.find(part) == Text::npos) return false;
    return true;
}

Text Folded(const std::string& utf8, bool withoutBlanks) {
    if (utf8.empty()) return {};
    Text folded = FoldForMatch(NearestCp437(utf8));
    // An IBAN printed in groups, "DE12 3456", thus matches a condition written "DE123456".
    if (withoutBlanks) std::erase(folded, ' ');
    return folded;
}

// Keeps the last two digits with a leading zero: 7 gives "07".
Text TwoDigits(int value) {
    return Text(1, static_cast<char>('0' + value / 10 % 10)) + static_cast<char>('0' + value % 10);
}

// The voucher: the rule's prefix before the entry's short reference, of
// which the end is kept when both do not fit.
Text VoucherOf(const StatementEntry& entry, const ImportRule* rule) {
    Text prefix = rule ? rule->voucher : Text();
    if (prefix.size() >= store::kVoucher.capacity)
        return prefix.substr(0, store::kVoucher.capacity);
    Text base = NearestCp437(entry.voucherBase);
    std::size_t room = store::kVoucher.capacity - prefix.size();
    // With room for 4 characters, "AB12345" leaves "2345".
    if (base.size() > room) base = base.substr(base.size() - room);
    return prefix + base;
}

Text TextOf(const StatementEntry& entry, const ImportRule* rule) {
    Text text = rule && !rule->text.empty()
                    ? rule->text
                    : SquashBlanks(NearestCp437(entry.name + " " + entry.purpose));
    // Put in front before the cut, so a long text loses its end and not this mark.
    if (entry.reversal) text = "Storno " + text;
    // Cut to the field, without a blank left at its end.
    return SquashBlanks(SquashBlanks(text).substr(0, store::kBookingText.capacity));
}

}  // namespace

const ImportRule* RuleForEntry(const StatementEntry& entry, const std::vector<ImportRule>& rules) {
    // Only the fields that some rule asks about are folded.
    bool names = false, purposes = false, ibans = false;
    for (const ImportRule& rule : rules) {
        names = names || !rule.names.empty();
        purposes = purposes || !rule.purposes.empty();
        ibans = ibans || !rule.ibans.empty();
    }
    // A text left empty here does no harm: no rule then has parts to look for in it.
    Text name = names ? Folded(entry.name, false) : Text(),
         purpose = purposes ? Folded(entry.purpose, false) : Text(),
         iban = ibans ? Folded(entry.iban, true) : Text();
    for (const ImportRule& rule : rules) {
        if (rule.kind != 0 && rule.kind != (entry.income ? 'E' : 'A')) continue;
        // Both bounds belong to the range: 10,00..100,00 takes 1000 as well as 10000 cents.
        if (rule.amountFrom && entry.cents < rule.fromCents) continue;
        if (rule.amountTo && entry.cents > rule.toCents) continue;
        if (Contains(name, rule.names) && Contains(purpose, rule.purposes) &&
            Contains(iban, rule.ibans))
            return &rule;
    }
    return nullptr;
}

bool BookingOfEntry(const StatementEntry& entry, const ImportRules& rules, int moneyAccount,
                    EntryBooking& booking, std::string& message) {
    Text gross = GrossText(entry.cents);
    // Tested before booking is touched, so a refusal leaves the caller's booking as it was.
    if (gross.size() > store::kGrossAmount.capacity) {
        message = entry.place + ": der Betrag " + AmountInWords(entry.cents) +
                  " passt nicht in das Betragsfeld (höchstens 9999999.99)";
        return false;
    }
    booking = {};
    booking.rule = RuleForEntry(entry, rules.rules);
    const ImportRule* rule = booking.rule;
    std::uint8_t* r = booking.record.bytes;
    store::SetField(r, store::kVoucher, VoucherOf(entry, rule));
    store::SetField(r, store::kKind, entry.income ? "E" : "A");
    store::SetField(r, store::kDate,
                    TwoDigits(entry.date.day) + "." + TwoDigits(entry.date.month) + ".");
    store::SetField(r, store::kGrossAmount, gross);
    store::SetField(r, store::kVatRate, rule && !rule->rate.empty() ? rule->rate : Text("0"));
    // Account 0 is a real account, hence the test against -1 and not against zero.
    store::SetField(r, store::kAccount,
                    rule && rule->account >= 0 ? std::to_string(rule->account) : Text());
    store::SetField(r, store::kMoneyAccount, std::to_string(moneyAccount));
    store::SetField(r, store::kBookingText, TextOf(entry, rule));
    booking.reference = ReferenceOfEntry(entry);
    return true;
}

Text ReferenceOfEntry(const StatementEntry& entry) {
    if (!entry.bankReference.empty()) return NearestCp437(entry.bankReference);
    std::string date = std::to_string(entry.date.year) + "-" + TwoDigits(entry.date.month) + "-" +
                       TwoDigits(entry.date.day);
    // The fields joined by a byte that none of them holds.
    Text hash = store::Sha256Hex({date, "\x1F", entry.income ? "E" : "A", "\x1F",
                                  std::to_string(entry.cents), "\x1F", entry.name, "\x1F",
                                  entry.iban, "\x1F", entry.purpose, "\x1F", entry.endToEndId});
    // Stored references are compared with this text. Changing the fields, their order or the
    // number of digits would make entries imported earlier look new.
    return "#" + hash.substr(0, kHashDigits);
}

}  // namespace import
