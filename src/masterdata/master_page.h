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

// The module's start: the master data unchanged since the program's start.
void InitMasterData();
void OpenMasterPage(std::string_view title);
void TrimMasterData();
void AskSaveMasterData();

}  // namespace masterdata
