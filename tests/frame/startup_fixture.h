// Shared set-up of the start-up tests: a script backend in a temporary
// folder, a fixed date, the data store at its start state, and file helpers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "frame/termination.h"
#include "platform/files/files.h"
#include "platform/system.h"
#include "platform/terminal/script_backend.h"
#include "store/change_log.h"
#include "store/data_state.h"
#include "store/records.h"
#include "support/fresh_program.h"
#include "support/master_data.h"
#include "support/test_support.h"
#include "ui/windows.h"

namespace startuptest {

class StartUpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::SetToday({1993, 5, 17});
        testsupport::StartFreshProgram();
        store::Year = 1993;
        store::YearText = "93";
    }
    void TearDown() override {
        platform::ClearFileFaults();
        platform::Close(store::MasterDataFile);
        platform::Close(store::BookingsFile);
        store::CloseChangeLog();
        platform::SetToday({0, 0, 0});
    }
    // A fresh screen and an empty window stack with these keys; the rest of
    // the program stays as the test left it.
    static void Keys(std::string_view keys) {
        testsupport::UseKeys(keys);
        ui::ExitHook();
    }
    // Runs body to its end or to the program's end; the exit status or -1.
    static int Run(const std::function<void()>& body) { return testsupport::RunUntilEnd(body); }

    testsupport::TempDir dir_;
    testsupport::MasterDataInMemory master_;
};

inline bool Exists(const std::string& name) { return std::filesystem::exists(name); }

// The DOS view of the current directory, as the full paths show it.
inline std::string CurrentDosDirectory() {
    std::string path = std::filesystem::current_path().string();
    std::string dos = "C:";
    for (char ch : path) dos += ch == '/' ? '\\' : (ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
    return dos;
}

}  // namespace startuptest
