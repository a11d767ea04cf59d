/*
 * Writes text fields into raw record bytes and lends the program a master data block for the
 * lifetime of an object.
 */
#include "support/master_data.h"

#include "store/data_state.h"
#include "support/test_support.h"

namespace testsupport {

void PutText(std::string& record, std::size_t offset, std::string_view utf8, int capacity) {
    std::string text = Cp(utf8);
    // Zeros go in before the text, so a shorter text leaves no old characters behind it.
    record.replace(offset + 1, static_cast<std::size_t>(capacity), std::size_t(capacity), '\0');
    record[offset] = static_cast<char>(text.size());
    record.replace(offset + 1, text.size(), text);
}

MasterDataInMemory::MasterDataInMemory() { store::MasterData = &record; }

MasterDataInMemory::~MasterDataInMemory() {
    // A block that a test has installed since then stays in place.
    if (store::MasterData == &record) store::MasterData = nullptr;
}

}  // namespace testsupport
