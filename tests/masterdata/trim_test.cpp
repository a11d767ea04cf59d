/*
 * Puts blanks around texts of several kinds and around one initial form value, trims once and
 * compares the whole record.
 */
#include <gtest/gtest.h>

#include "master_fixture.h"
#include "masterdata/master_page.h"
#include "store/data_state.h"

namespace {

using TrimMasterData = mdtest::MasterDataTest;

TEST_F(TrimMasterData, TrimsEveryStoredTextAndTheInitialValues) {
    std::string untrimmed = fixture;
    testsupport::PutText(untrimmed, 0, " Firma ");
    testsupport::PutText(untrimmed, 82, "7 ");
    testsupport::PutText(untrimmed, 164 + 26 * 120, "  Porto");
    // Money accounts lie 37 bytes apart with the balance 26 bytes in, so this is the eighth
    // balance.
    testsupport::PutText(untrimmed, 3310 + 37 * 7 + 26, " 5 ");
    testsupport::PutText(untrimmed, 3606 + 29 * 29, " Ende  ");
    std::memcpy(record.bytes, untrimmed.data(), untrimmed.size());
    masterdata::FormFields.InitialValue[36] = "  x  ";

    masterdata::TrimMasterData();

    // The fixture already holds "7" and "Porto", so only three texts differ.
    std::string expected = fixture;
    testsupport::PutText(expected, 0, "Firma", 75);
    testsupport::PutText(expected, 3310 + 37 * 7 + 26, "5");
    testsupport::PutText(expected, 3606 + 29 * 29, "Ende");
    EXPECT_EQ(Memory(), expected);
    EXPECT_EQ(masterdata::FormFields.InitialValue[36], "x");
}

}  // namespace
