// The page of the standard booking texts.
#pragma once

namespace masterdata {

void EditStandardTexts();

}  // namespace masterdata
