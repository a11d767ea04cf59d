// A master data record in memory and its file in a temporary folder, as the
// program has them after start-up.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "masterdata/master_page.h"
#include "platform/cp437.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "store/change_log.h"
#include "store/data_state.h"
#include "store/records.h"
#include "support/fresh_program.h"
#include "support/master_data.h"
#include "support/test_support.h"
#include "ui/windows.h"

namespace mdtest {

inline std::string FixtureRecord() {
    std::string record(store::kMasterDataSize, '\0');
    testsupport::PutText(record, 0, "Firma Muster");
    testsupport::PutText(record, 76, "14");
    testsupport::PutText(record, 82, "7");
    testsupport::PutText(record, 88, "27/64/27/77");
    testsupport::PutText(record, 164, "Neutrales Konto");
    testsupport::PutText(record, 164 + 26 * 7, "Zinsen");
    testsupport::PutText(record, 164 + 26 * 91, "Miete");
    testsupport::PutText(record, 164 + 26 * 120, "Porto");
    testsupport::PutText(record, 3310, "Kasse");
    testsupport::PutText(record, 3336, "100.00");
    testsupport::PutText(record, 3606, "Büromaterial");
    return record;
}

// One row of a full-width window: the interior (78 columns) between its side frames;
// parts are (interior column, UTF-8 text).
inline std::string Framed(std::initializer_list<std::pair<int, std::string_view>> parts) {
    std::string interior(78, ' ');
    for (auto [column, utf8] : parts) {
        std::string text = testsupport::Cp(utf8);
        interior.replace(column - 1, text.size(), text);
    }
    return "║" + platform::Cp437ToUtf8(interior) + "║";
}

// The top line of a full-width window without title.
inline std::string FrameTop() {
    std::string line = "╔";
    for (int i = 0; i < 78; ++i) line += "═";
    return line + "╗";
}

class MasterDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::StartFreshProgram();
        fixture = FixtureRecord();
        std::memcpy(record.bytes, fixture.data(), fixture.size());
        store::MasterData = &record;
        testsupport::WriteFile(FilePath(), fixture);
        ASSERT_EQ(platform::FullPath("FINORAK.STD", store::MasterDataPath), 0);
        // The change log lies beside the bookings file.
        ASSERT_EQ(platform::FullPath("FINORAK.B93", store::BookingsPath), 0);
        platform::Assign(store::MasterDataFile, store::MasterDataPath);
        ASSERT_EQ(platform::Reset(store::MasterDataFile, store::kMasterDataSize), 0);
    }
    void TearDown() override {
        platform::ClearFileFaults();
        platform::Close(store::MasterDataFile);
        store::CloseChangeLog();
        store::MasterData = nullptr;
    }

    std::filesystem::path FilePath() const { return dir.path() / "FINORAK.STD"; }
    std::string Memory() const {
        return {reinterpret_cast<const char*>(record.bytes), store::kMasterDataSize};
    }
    // Runs a page with a key script; the exit status if it ended waiting for keys, else -1.
    static int Run(std::string_view keys, void (*page)()) {
        testsupport::UseKeys(keys);
        return testsupport::RunUntilEnd(page);
    }

    testsupport::TempDir dir;
    store::MasterDataRecord record{};
    std::string fixture;
};

}  // namespace mdtest
