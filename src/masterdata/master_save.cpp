#include "masterdata/master_save.h"

#include "masterdata/master_page.h"
#include "platform/files/files.h"
#include "store/change_log.h"
#include "store/data_state.h"
#include "store/records.h"

namespace masterdata {

namespace {

// What the master data file holds now: the change log's "before". A file
// that cannot be read now is no ground for a save (the log would record
// another "before" than the file's).
platform::IoResult StoredMasterData(store::MasterDataRecord& stored) {
    stored = {};
    platform::IoResult code = platform::Seek(store::MasterDataFile, 0);
    return code == 0 ? platform::ReadRecord(store::MasterDataFile, stored.bytes) : code;
}

}  // namespace

platform::IoResult SaveMasterData() {
    // The change log holds the save before the file does, so that the next
    // start can finish a save that a crash cut off.
    store::MasterDataRecord stored;
    platform::IoResult code = StoredMasterData(stored);
    if (code == 0) code = store::LogMasterDataSave(stored, *store::MasterData);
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
