/*
 * Offers the 30 standard booking texts for editing by pairing each with a numbered label;
 * EditColumnPage does the display, storing and saving.
 */
#include "masterdata/standard_texts.h"

#include <string>

#include "masterdata/page_fields.h"
#include "store/records.h"

namespace masterdata {

void EditStandardTexts() {
    std::array<ColumnPageField, kColumnPageFields> fields;
    for (int t = 1; t <= kColumnPageFields; ++t) {
        fields[t - 1] = {"Text  " + std::to_string(t) + ":", store::StandardText(t)};
    }
    EditColumnPage("B U C H U N G S T E X T E", fields);
}

}  // namespace masterdata
