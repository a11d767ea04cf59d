/*
 * Carries the money accounts' closing balances into the opening balance fields of a new master
 * data record. CarriedMasterData fills the record, and CarriedBalancesListing then compares the
 * stored texts of both records, so it shows what was really written.
 */
#include "tax/year_change.h"

#include "export/export_booking.h"
#include "platform/cp437.h"
#include "store/number_texts.h"
#include "tax/columns.h"

namespace tax {

namespace {

// Rounding makes a remainder below half a cent count as no balance. An account with a name is
// rewritten even at zero.
bool Unchanged(const store::MasterDataRecord& old, int m, double balance) {
    return exports::MoneyAccountNameOf(old, m).empty() && store::RoundDecimal(balance, 2) == 0;
}

}  // namespace

bool CarriedMasterData(const store::MasterDataRecord& old, const reports::MoneyBalances& balances,
                       store::MasterDataRecord& carried, std::string& message) {
    // The copy keeps all other fields; after a false return, accounts before the failing one are
    // already changed in it.
    carried = old;
    for (int m = 1; m <= store::kMoneyAccountCount; ++m) {
        double balance = balances.account[m];
        if (Unchanged(old, m, balance)) continue;
        Text text = store::RealToText(balance, 0, 2);
        store::TextField field = store::MoneyAccountBalance(m);
        // SetField cuts silently, so a text of 11 characters would lose its last digit in the
        // field of 10.
        if (text.size() > field.capacity) {
            message = "Der Kontostand " + text + " des Geldkontos " + std::to_string(m) +
                      " passt nicht in das Feld des Anfangsbestands (höchstens " +
                      std::to_string(field.capacity) + " Zeichen).";
            return false;
        }
        store::SetField(carried.bytes, field, text);
    }
    return true;
}

std::string CarriedBalancesListing(const store::MasterDataRecord& old,
                                   const store::MasterDataRecord& carried) {
    std::string out;
    for (int m = 1; m <= store::kMoneyAccountCount; ++m) {
        Text before = store::GetField(old.bytes, store::MoneyAccountBalance(m));
        Text after = store::GetField(carried.bytes, store::MoneyAccountBalance(m));
        Text name = exports::MoneyAccountNameOf(old, m);
        if (name.empty() && before == after) continue;
        out += PadRight("  " + std::to_string(m) + " " + platform::Cp437ToUtf8(name), 32) +
               PadLeft(platform::Cp437ToUtf8(before), 12) + "  ->" +
               PadLeft(platform::Cp437ToUtf8(after), 12) + "\n";
    }
    return out;
}

}  // namespace tax
