// Master data for tests: texts written into record bytes by hand, and a
// block in memory that stands as the program's master data.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "store/records.h"

namespace testsupport {

// A text field by hand: its length byte at offset, then the code page 437
// characters of utf8, and zeros up to capacity behind the length byte.
void PutText(std::string& record, std::size_t offset, std::string_view utf8, int capacity = 0);

// A master data block with every field empty, which is store::MasterData
// while the object lives.
class MasterDataInMemory {
  public:
    MasterDataInMemory();
    ~MasterDataInMemory();
    MasterDataInMemory(const MasterDataInMemory&) = delete;
    MasterDataInMemory& operator=(const MasterDataInMemory&) = delete;

    store::MasterDataRecord record{};
};

}  // namespace testsupport
