// The masked form editor: a set of labelled input fields edited in one call.
#pragma once

#include <cstdint>

#include "platform/text.h"

namespace ui {

constexpr int kMaxFormFields = 36;

// Eight parallel tables indexed by field number 1..36 (index 0 unused).
// Positions are relative to the current output window.
struct FormFieldTables {
    std::uint8_t LabelColumn[kMaxFormFields + 1];
    std::uint8_t LabelRow[kMaxFormFields + 1];
    std::uint8_t FieldColumn[kMaxFormFields + 1];
    std::uint8_t FieldRow[kMaxFormFields + 1];
    Text LabelText[kMaxFormFields + 1];
    Text Mask[kMaxFormFields + 1];  // "#" numeric, "?" any, others literal; empty: display only
    Text InitialValue[kMaxFormFields + 1];
    Text EditValue[kMaxFormFields + 1];
};

// Result codes of FieldEditor.
constexpr std::int16_t kFormPgUp = -1, kFormEsc = 0, kFormPgDn = 1, kFormRunning = 2, kFormTab = 9;

// F7, F8 and F9 fill fields 7, 8 and 9 from a pick list while this is set;
// FieldEditor clears it when it returns.
extern bool PickKeysEnabled;
// The field editor's start step: the pick keys off.
void InitFieldEditor();

void FieldEditor(std::int16_t n, FormFieldTables& fields, std::int16_t& formResult);

}  // namespace ui
