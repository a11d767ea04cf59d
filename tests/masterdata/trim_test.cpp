#include <gtest/gtest.h>

#include "master_fixture.h"
#include "masterdata/master_page.h"
#include "store/data_state.h"

namespace {

using TrimMasterData = mdtest::MasterDataTest;

TEST_F(TrimMasterData, TrimsEveryStoredTextAndTheInitialValues) {
    mdtest::Bytes untrimmed = fixture;
    mdtest::Put(untrimmed, 0, " Firma ");
    mdtest::Put(untrimmed, 82, "7 ");
    mdtest::Put(untrimmed, 164 + 26 * 120, "  Porto");
    mdtest::Put(untrimmed, 3310 + 37 * 7 + 26, " 5 ");
    mdtest::Put(untrimmed, 3606 + 29 * 29, " Ende  ");
    std::memcpy(record.bytes, untrimmed.data(), untrimmed.size());
    masterdata::FormFields.InitialValue[36] = "  x  ";

    masterdata::TrimMasterData();

    mdtest::Bytes expected = fixture;
    mdtest::Put(expected, 0, "Firma", 75);
    mdtest::Put(expected, 3310 + 37 * 7 + 26, "5");
    mdtest::Put(expected, 3606 + 29 * 29, "Ende");
    EXPECT_EQ(Memory(), expected);
    EXPECT_EQ(masterdata::FormFields.InitialValue[36], "x");
}

}  // namespace
