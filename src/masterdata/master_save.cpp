#include "masterdata/master_page.h"
#include "platform/files.h"
#include "store/data_state.h"
#include "store/records.h"

namespace masterdata {

platform::IoResult SaveMasterData() {
    // The new content replaces the old file in one rename, so a full disk or
    // a crash leaves the old master data whole.
    bool replaced = false;
    platform::IoResult code =
        platform::ReplaceAndReopen(store::MasterDataFile, store::MasterData->bytes,
                                   store::kMasterDataSize, store::kMasterDataSize, &replaced);
    if (replaced) MasterDataChanged = false;
    return code;
}

}  // namespace masterdata
