#include "masterdata/account_list.h"

#include <string>

#include "masterdata/page_fields.h"
#include "store/records.h"

namespace masterdata {

void EditAccountList(std::string_view title, int base) {
    // The four pages cover the accounts 1..120; account 0 is on the general page.
    if (base < 0 || base + kColumnPageFields >= store::kAccountCount) return;
    std::array<ColumnPageField, kColumnPageFields> fields;
    for (int i = 1; i <= kColumnPageFields; ++i) {
        int account = base + i;
        fields[i - 1] = {"Konto " + std::to_string(account) + ":", store::AccountName(account)};
    }
    EditColumnPage(title, fields);
}

}  // namespace masterdata
