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
    // The new content goes to a file beside the old one and replaces it in
    // one rename, so a full disk or a crash leaves the old master data whole.
    bool replaced = false;
    code = platform::ReplaceFile(store::MasterDataPath, store::MasterData->bytes,
                                 store::kMasterDataSize, &replaced);
    if (!replaced) {
        store::LogWriteFailed(code);
        return code;
    }
    MasterDataChanged = false;
    // The open file still refers to the replaced one; its close can lose nothing.
    if (store::MasterDataFile.fd >= 0) platform::Close(store::MasterDataFile);
    platform::Assign(store::MasterDataFile, store::MasterDataPath);
    platform::IoResult reopened = platform::Reset(store::MasterDataFile, store::kMasterDataSize);
    return code != 0 ? code : reopened;
}

}  // namespace masterdata
