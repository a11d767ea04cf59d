#include "masterdata/master_page.h"
#include "platform/files.h"
#include "store/change_log.h"
#include "store/data_state.h"
#include "store/records.h"

namespace masterdata {

namespace {

// What the master data file holds now, as far as it can be read.
store::MasterDataRecord StoredMasterData() {
    store::MasterDataRecord stored{};
    if (platform::Seek(store::MasterDataFile, 0) == 0)
        platform::ReadRecord(store::MasterDataFile, stored.bytes);
    return stored;
}

}  // namespace

platform::IoResult SaveMasterData() {
    // The change log holds the save before the file does, so that the next
    // start can finish a save that a crash cut off.
    platform::IoResult code = store::LogMasterDataSave(StoredMasterData(), *store::MasterData);
    if (code != 0) return code;
    // The new content replaces the old file in one rename, so a full disk or
    // a crash leaves the old master data whole.
    bool replaced = false;
    code = platform::ReplaceAndReopen(store::MasterDataFile, store::MasterData->bytes,
                                      store::kMasterDataSize, store::kMasterDataSize, &replaced);
    if (replaced)
        MasterDataChanged = false;
    else
        store::LogWriteFailed(code);
    return code;
}

}  // namespace masterdata
