// Filling the FormFields of the master data pages.
#pragma once

#include <array>
#include <string_view>

#include "platform/text.h"
#include "store/records.h"

namespace masterdata {

// Sets field i of the FormFields: label and input position, mask, initial value.
void PlaceField(int i, int labelColumn, int labelRow, std::string_view label, int fieldColumn,
                int fieldRow, std::string_view mask, std::string_view initial);

// The pages of 30 names in two columns of 15.
constexpr int kColumnPageFields = 30;
struct ColumnPageField {
    Text label;
    store::TextField field;  // where the name lives in the MasterData
};
// Edits the 30 names, stores them trimmed, notes a change and asks to save.
void EditColumnPage(std::string_view title,
                    const std::array<ColumnPageField, kColumnPageFields>& fields);

}  // namespace masterdata
