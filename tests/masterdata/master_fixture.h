// A master data record in memory and its file in a temporary folder, as the
// program has them after start-up.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "masterdata/master_page.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "store/change_log.h"
#include "store/data_state.h"
#include "store/records.h"
#include "support/test_support.h"
#include "ui/windows.h"

namespace mdtest {

using Bytes = std::vector<std::uint8_t>;

// A text written by hand: length byte and characters (UTF-8 in, code page 437
// stored), with zeros up to capacity behind it.
inline void Put(Bytes& record, int offset, std::string_view utf8, int capacity = 0) {
    std::string text = testsupport::Cp(utf8);
    std::memset(record.data() + offset + 1, 0, static_cast<std::size_t>(capacity));
    record[offset] = static_cast<std::uint8_t>(text.size());
    std::memcpy(record.data() + offset + 1, text.data(), text.size());
}

inline Bytes FixtureRecord() {
    Bytes record(store::kMasterDataSize, 0);
    Put(record, 0, "Firma Muster");
    Put(record, 76, "14");
    Put(record, 82, "7");
    Put(record, 88, "27/64/27/77");
    Put(record, 164, "Neutrales Konto");
    Put(record, 164 + 26 * 7, "Zinsen");
    Put(record, 164 + 26 * 91, "Miete");
    Put(record, 164 + 26 * 120, "Porto");
    Put(record, 3310, "Kasse");
    Put(record, 3336, "100.00");
    Put(record, 3606, "Büromaterial");
    return record;
}

inline Bytes ReadHostFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteHostFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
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
        testsupport::UseKeys("");
        static bool screenReady = false;
        if (!screenReady) {
            ui::InitScreen();
            screenReady = true;
        }
        // A test that ended inside a page leaves its windows open.
        while (ui::WindowStack.level > 0) ui::RestoreArea(false);
        platform::ClearFileFaults();
        masterdata::MasterDataChanged = false;
        fixture = FixtureRecord();
        std::memcpy(record.bytes, fixture.data(), fixture.size());
        store::MasterData = &record;
        WriteHostFile(FilePath(), fixture);
        ASSERT_EQ(platform::FullPath("FINORAK.STD", store::MasterDataPath), 0);
        // The change log lies beside the bookings file.
        ASSERT_EQ(platform::FullPath("FINORAK.B93", store::BookingsPath), 0);
        platform::Assign(store::MasterDataFile, store::MasterDataPath);
        ASSERT_EQ(platform::Reset(store::MasterDataFile, store::kMasterDataSize), 0);
    }
    void TearDown() override {
        platform::ClearFileFaults();
        if (store::MasterDataFile.fd >= 0) platform::Close(store::MasterDataFile);
        store::CloseChangeLog();
        store::MasterData = nullptr;
    }

    std::filesystem::path FilePath() const { return dir.path() / "FINORAK.STD"; }
    Bytes Memory() const { return Bytes(record.bytes, record.bytes + store::kMasterDataSize); }
    // Runs a page with a key script; the exit status if it ended waiting for keys, else -1.
    static int Run(std::string_view keys, void (*page)()) {
        testsupport::UseKeys(keys);
        return testsupport::RunUntilEnd(page);
    }

    testsupport::TempDir dir;
    store::MasterDataRecord record{};
    Bytes fixture;
};

}  // namespace mdtest
