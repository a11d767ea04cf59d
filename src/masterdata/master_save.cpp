#include "masterdata/master_page.h"
#include "platform/files.h"
#include "store/data_state.h"
#include "store/records.h"

namespace masterdata {

platform::IoResult SaveMasterData() {
    // The new content goes to a file beside the old one and replaces it in
    // one rename, so a full disk or a crash leaves the old master data whole.
    bool replaced = false;
    platform::IoResult code = platform::ReplaceFile(store::MasterDataPath, store::MasterData->bytes,
                                                    store::kMasterDataSize, &replaced);
    if (!replaced) return code;
    MasterDataChanged = false;
    // The open file still refers to the replaced one; its close can lose nothing.
    if (store::MasterDataFile.fd >= 0) platform::Close(store::MasterDataFile);
    platform::Assign(store::MasterDataFile, store::MasterDataPath);
    platform::IoResult reopened = platform::Reset(store::MasterDataFile, store::kMasterDataSize);
    return code != 0 ? code : reopened;
}

}  // namespace masterdata
