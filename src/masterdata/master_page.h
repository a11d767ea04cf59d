// The frame shared by all master data pages and the save question.
#pragma once

#include <string_view>

#include "platform/text.h"
#include "ui/field_editor.h"

namespace masterdata {

// Set when a page changed a field; cleared only by a successful save.
extern bool MasterDataChanged;
// The form tables of the master data pages.
extern ui::FormFieldTables FormFields;

void OpenMasterPage(std::string_view title);
void TrimText(Text& text);
void TrimMasterData();
void AskSaveMasterData();

}  // namespace masterdata
