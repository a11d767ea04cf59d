// The change log as a German listing for people: every change with its old
// and new values, in UTF-8.
#pragma once

#include <cstdint>
#include <string>

#include "store/change_log.h"

namespace store {

// The listing of the checked entries; with booking > 0 only the entries of
// that booking's history, followed back through the sorts that renumbered it.
std::string ChangeLogListing(const LogCheck& check, std::int16_t booking = 0);

}  // namespace store
