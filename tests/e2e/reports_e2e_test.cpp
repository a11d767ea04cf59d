#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "e2e/session_steps.h"
#include "e2e/tmux_session.h"
#include "support/test_support.h"

namespace {

using e2e::TmuxSession;

// The user chooses the printer, sees it on the main screen, and prints the
// income table: the printer gets the initialisation of the dialog, then the
// report with its own initialisation and the company on top.
TEST(ReportsSession, ThePrinterChosenInTheDialogGetsTheIncomeTable) {
    testsupport::TempDir folder;
    std::optional<TmuxSession> session;
    e2e::SessionOptions options;
    options.environment = {{"FINORAK_LPT1", (folder.path() / "out.prn").string()}};
    ASSERT_NO_FATAL_FAILURE(e2e::StartOnNewBooks(session, folder.path(), options));
    TmuxSession& s = *session;
    ASSERT_TRUE(s.WaitForText("Ausgabegerät: Bildschirm")) << s.Screen();

    // "Ausgabegerät festlegen" is the ninth item of " Auswertung ".
    s.Keys({"a", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Enter"});
    ASSERT_TRUE(s.WaitForText("Ausgabegerät (D = Drucker, andere Taste = Bildschirm) ?"))
        << s.Screen();
    s.Keys({"d"});
    ASSERT_TRUE(s.WaitForText("Ausgabegerät: Drucker")) << s.Screen();

    // "Geld-Einnahmen", the first item; the pause asks for a new sheet.
    s.Keys({"a", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Enter"});
    ASSERT_TRUE(s.WaitForText("für die nächste Tabelle bitte ein neues Blatt")) << s.Screen();
    s.Keys({"x"});
    ASSERT_TRUE(s.WaitForText("Ausgabegerät: Drucker")) << s.Screen();

    std::string printed = testsupport::ReadFile(folder.path() / "out.prn");
    EXPECT_EQ(printed.rfind("\r\x1b@\x1bM\x1b@\x1bM       Beispiel-Softwarehaus Nordheim\r\n", 0),
              0u)
        << printed;
    EXPECT_NE(printed.find("       S U M M E :                 0.00            0.00      0.00\r\n"),
              std::string::npos)
        << printed;

    s.Keys({"e", "Down", "Enter"});
    std::optional<int> status = s.WaitForExit();
    ASSERT_TRUE(status.has_value()) << s.Screen();
    EXPECT_EQ(*status, 0);
}

}  // namespace
