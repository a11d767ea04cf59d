// Master data set up from the menu survive a restart of the real program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/test_support.h"

namespace {

// Runs the headless program on a key script in the current folder; the
// exit status, with the screens it dumped in `screens`.
int RunProgram(const std::string& keys, std::string& screens) {
    { std::ofstream("keys.txt") << keys; }
    std::remove("screens.txt");
    std::string command = std::string(FINORAK_SCRIPT_BINARY) +
                          " --keys keys.txt --dump screens.txt --date 1993-05-01";
    int status = std::system(command.c_str());
    screens = testsupport::ReadFile("screens.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(MasterDataRestart, WhatWasSavedIsThereAfterTheNextStart) {
    testsupport::TempDir dir;
    std::string screens;
    // First start: create both files, name the company and income account 1,
    // save each page, end through the menu ("Ende" is the item kept from menu 2).
    ASSERT_EQ(RunProgram("{Enter}{Enter}J{Space}J"
                         "S{Enter}{Ctrl-B}Meier & Söhne{Esc}j"
                         "S{Down}{Enter}Verkaufserlöse{Esc}j"
                         "E{Enter}",
                         screens),
              0)
        << screens;
    std::string file = testsupport::ReadFile("FINORAK.STD");
    ASSERT_EQ(file.size(), 4476u);
    EXPECT_EQ(file.substr(0, 14), "\x0d" + testsupport::Cp("Meier & Söhne"));
    EXPECT_EQ(file.substr(190, 15), "\x0e" + testsupport::Cp("Verkaufserlöse"));

    // Second start: both files are there; the pages show the saved texts and,
    // left unchanged, ask nothing.
    ASSERT_EQ(RunProgram("{Enter}{Enter}"
                         "S{Enter}{Dump}{Esc}"
                         "S{Down}{Enter}{Dump}{Esc}"
                         "E{Enter}",
                         screens),
              0)
        << screens;
    EXPECT_NE(screens.find("Meier & Söhne"), std::string::npos) << screens;
    EXPECT_NE(screens.find("Konto 1:   Verkaufserlöse"), std::string::npos) << screens;
    EXPECT_EQ(screens.find("verändert und nicht gesichert"), std::string::npos) << screens;
    EXPECT_EQ(testsupport::ReadFile("FINORAK.STD"), file);
}

}  // namespace
