#include "masterdata/master_save.h"

#include "masterdata/master_page.h"
#include "store/book_writes.h"
#include "store/data_state.h"
#include "store/error_box.h"

namespace masterdata {

platform::IoResult SaveMasterData() {
    bool replaced = false;
    platform::IoResult code = store::StoreMasterData(*store::MasterData, replaced);
    if (replaced) MasterDataChanged = false;
    if (code == store::kChangedOutside) {
        // The master data on the screen belong to a file that is no longer
        // there: those of the file now take their place.
        store::ChangedOutsideBox(store::MasterDataPath);
        store::ErrorBox(store::RereadBooks());
        MasterDataChanged = false;
    }
    return code;
}

}  // namespace masterdata
