#include "masterdata/master_save.h"

#include "masterdata/master_page.h"
#include "store/book_writes.h"
#include "store/data_state.h"

namespace masterdata {

platform::IoResult SaveMasterData() {
    bool replaced = false;
    platform::IoResult code = store::StoreMasterData(*store::MasterData, replaced);
    if (replaced) MasterDataChanged = false;
    return code;
}

}  // namespace masterdata
