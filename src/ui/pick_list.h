// The pick lists of the booking form's fields: accounts, money accounts and
// standard texts from the master data, chosen in a list box.
#pragma once

#include "platform/text.h"

namespace ui {

// Kind 0 income accounts, 1 expense accounts, 2 money accounts, 3 standard
// texts; the chosen number (accounts padded to 3, money account one digit)
// or text (padded to 28), empty when cancelled.
Text PickList(int kind);

}  // namespace ui
