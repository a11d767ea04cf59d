// What the start of the change log found, shown in the directory dialog.
#pragma once

#include "store/change_log.h"

namespace frame {

// A failure, a write it finished, a broken chain or a count that does not fit.
void ShowChangeLogNotes(const store::ChangeLogStart& start);

}  // namespace frame
