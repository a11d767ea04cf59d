// A first session in an empty folder: both data files made, the menu used,
// and the program left through "Ende".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/tmux_session.h"
#include "support/test_support.h"

namespace {

using e2e::SessionOptions;
using e2e::TmuxSession;

// Year 1993 in the current folder, both data files created on request.
void CreateBothFiles(TmuxSession& s) {
    ASSERT_TRUE(s.WaitForText("Kalenderjahr ?")) << s.Screen();
    s.Type("1993");
    s.Keys({"Enter"});
    ASSERT_TRUE(s.WaitForText("Laufwerk (ggf. mit Pfad):")) << s.Screen();
    s.Keys({"Enter"});
    ASSERT_TRUE(s.WaitForText("FINORAK.STD")) << s.Screen();
    s.Keys({"j"});
    ASSERT_TRUE(s.WaitForText("Taste ...")) << s.Screen();
    s.Keys({"Space"});
    ASSERT_TRUE(s.WaitForText("FINORAK.B93")) << s.Screen();
    s.Keys({"j"});
}

TEST(MainLoopSession, FirstStartCreatesTheFilesAndEndsThroughTheMenu) {
    testsupport::TempDir folder;
    SessionOptions options;
    options.directory = folder.path();
    TmuxSession s(options);
    ASSERT_TRUE(s.Started());

    CreateBothFiles(s);

    ASSERT_TRUE(s.WaitForText("Zeitraum: 01.01. - 31.12.1993")) << s.Screen();
    EXPECT_NE(s.Screen().find("Information   Stammdaten    Buchungen"), std::string::npos)
        << s.Screen();
    s.Keys({"e"});
    ASSERT_TRUE(s.WaitForText("DOS")) << s.Screen();
    s.Keys({"Down", "Enter"});

    auto status = s.WaitForExit();
    ASSERT_TRUE(status.has_value()) << s.Screen();
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(s.WaitForText("FINORAK Version 1.0")) << s.Screen();
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "FINORAK.STD"), 4476u);
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "FINORAK.B93"), 72u);
}

TEST(MainLoopSession, DosShellHandsTheTerminalOverAndComesBackToTheMenu) {
    testsupport::TempDir folder;
    SessionOptions options;
    options.directory = folder.path();
    options.environment = {{"COMSPEC", "/bin/sh"}};
    TmuxSession s(options);
    ASSERT_TRUE(s.Started());
    CreateBothFiles(s);
    ASSERT_TRUE(s.WaitForText("Zeitraum: 01.01. - 31.12.1993")) << s.Screen();

    // "DOS" is the first item of the last menu.
    s.Keys({"e", "Enter"});
    ASSERT_TRUE(s.WaitForText("Zurück zum Programm mit: EXIT")) << s.Screen();
    s.Type("echo im-shell-$((6*7))");
    s.Keys({"Enter"});
    ASSERT_TRUE(s.WaitForText("im-shell-42")) << s.Screen();
    s.Type("exit");
    s.Keys({"Enter"});

    // The main screen again, with the last menu selected: Enter drops it.
    ASSERT_TRUE(s.WaitForText("Zeitraum: 01.01. - 31.12.1993")) << s.Screen();
    s.Keys({"Enter"});
    ASSERT_TRUE(s.WaitForText("DOS")) << s.Screen();
    s.Keys({"Down", "Enter"});
    auto status = s.WaitForExit();
    ASSERT_TRUE(status.has_value()) << s.Screen();
    EXPECT_EQ(*status, 0);
}

}  // namespace
