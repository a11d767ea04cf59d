// The page of the general master data: company, rates, printer codes.
#pragma once

namespace masterdata {

void EditGeneralMasterData();

}  // namespace masterdata
