// Saving the master data.
#pragma once

#include "platform/files/files.h"

namespace masterdata {

// Writes the MasterData to MasterDataPath and opens the new file as the
// MasterDataFile; the I/O result code of the step that failed. Once the new
// file has taken the old one's place, MasterDataChanged is cleared, also
// when a later step fails. A master data file changed from outside gets
// nothing (kChangedOutside): that is shown here, and the books are read
// again in place of the master data on the screen.
platform::IoResult SaveMasterData();

}  // namespace masterdata
