/*
 * Lets the user edit the name and the opening balance of each money account on one form page. The
 * stored values go into FormFields, the field editor works on them there, and the results return
 * to the master data. What the store holds after trimming decides whether a change is noted,
 * before the question about saving.
 */
#include "masterdata/money_accounts.h"

#include <cstdint>
#include <string>

#include "masterdata/master_page.h"
#include "masterdata/page_fields.h"
#include "store/data_state.h"
#include "store/records.h"

namespace masterdata {

void EditMoneyAccounts() {
    constexpr int kFields = 2 * store::kMoneyAccountCount;
    OpenMasterPage("G e l d b e s t a n d k o n t e n");
    const Text nameMask(30, '?');
    const Text balanceMask(10, '#');
    for (int m = 1; m <= store::kMoneyAccountCount; ++m) {
        Text number = std::to_string(m);
        // Account m owns the fields 2m - 1 and 2m, placed on the rows of the same numbers: account
        // 3 has rows 5 and 6.
        PlaceField(2 * m - 1, 3, 2 * m - 1, "Bezeichnung des " + number + ". Kontos ? ", 48,
                   2 * m - 1, nameMask, store::MasterField(store::MoneyAccountName(m)));
        PlaceField(2 * m, 3, 2 * m, "Stand des " + number + ". Kontos am Jahresanfang [DM] ? ", 48,
                   2 * m, balanceMask, store::MasterField(store::MoneyAccountBalance(m)));
    }
    std::int16_t result = ui::kFormRunning;
    ui::FieldEditor(kFields, FormFields, result);
    // The name is cut to its 25 characters before the blanks are trimmed.
    for (int m = 1; m <= store::kMoneyAccountCount; ++m) {
        store::SetMasterField(store::MoneyAccountName(m), FormFields.EditValue[2 * m - 1]);
        store::SetMasterField(store::MoneyAccountBalance(m), FormFields.EditValue[2 * m]);
    }
    TrimMasterData();
    for (int m = 1; m <= store::kMoneyAccountCount; ++m) {
        // Compared after storing, so typed characters that the store cuts off make no change.
        if (store::MasterField(store::MoneyAccountName(m)) != FormFields.InitialValue[2 * m - 1] ||
            store::MasterField(store::MoneyAccountBalance(m)) != FormFields.InitialValue[2 * m]) {
            MasterDataChanged = true;
        }
    }
    AskSaveMasterData();
}

}  // namespace masterdata
