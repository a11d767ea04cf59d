/*
 * Fills the shared FormFields and runs the pages of 30 names on them. EditColumnPage opens the
 * page, places one field per entry, hands the form to the field editor and then carries the names
 * back to the master data, asking about saving last. PlaceField also serves pages with another
 * layout; fields are numbered from 1.
 */
#include "masterdata/page_fields.h"

#include <cstdint>

#include "masterdata/master_page.h"
#include "store/data_state.h"
#include "store/trim_text.h"
#include "ui/field_editor.h"

namespace masterdata {

namespace {

constexpr int kColumnHeight = 15;
constexpr int kNameWidth = 25;

}  // namespace

void PlaceField(int i, int labelColumn, int labelRow, std::string_view label, int fieldColumn,
                int fieldRow, std::string_view mask, std::string_view initial) {
    FormFields.LabelColumn[i] = static_cast<std::uint8_t>(labelColumn);
    FormFields.LabelRow[i] = static_cast<std::uint8_t>(labelRow);
    FormFields.FieldColumn[i] = static_cast<std::uint8_t>(fieldColumn);
    FormFields.FieldRow[i] = static_cast<std::uint8_t>(fieldRow);
    FormFields.LabelText[i] = Text(label);
    FormFields.Mask[i] = Text(mask);
    FormFields.InitialValue[i] = Text(initial);
    FormFields.EditValue[i].clear();
}

void EditColumnPage(std::string_view title,
                    const std::array<ColumnPageField, kColumnPageFields>& fields) {
    OpenMasterPage(title);
    const Text mask(kNameWidth, '?');
    for (int i = 1; i <= kColumnPageFields; ++i) {
        const ColumnPageField& page = fields[i - 1];
        // Fields run down the left column first: field 15 is its last row, and field 16 gets row
        // 16 - 15 = 1 at columns 42 and 53.
        bool left = i <= kColumnHeight;
        int row = left ? i : i - kColumnHeight;
        PlaceField(i, left ? 3 : 42, row, page.label, left ? 14 : 53, row, mask,
                   store::MasterField(page.field));
    }
    std::int16_t result = ui::kFormRunning;
    ui::FieldEditor(kColumnPageFields, FormFields, result);
    for (int i = 1; i <= kColumnPageFields; ++i) {
        store::TextField field = fields[i - 1].field;
        Text& edited = FormFields.EditValue[i];
        store::TrimText(edited);
        // Both sides are trimmed alike, so a difference that trimming removes is no change.
        store::TrimText(FormFields.InitialValue[i]);
        if (edited != FormFields.InitialValue[i]) {
            MasterDataChanged = true;
            store::SetMasterField(field, edited);
        } else {
            // A text longer than the input (a standard text holds 28) keeps
            // the characters the page did not show.
            Text stored = store::MasterField(field);
            store::TrimText(stored);
            // Stored back even when unedited, which trims the master data without noting a change.
            store::SetMasterField(field, stored);
        }
    }
    AskSaveMasterData();
}

}  // namespace masterdata
