/*
 * Steps shared by the session tests: they start the program, create or open the books of 1993,
 * visit the shell and leave through the menu. Most keys are sent only after the expected text has
 * appeared, since a key sent too early could meet the wrong dialog. An ASSERT leaves only the
 * function it stands in, so callers wrap these steps in ASSERT_NO_FATAL_FAILURE to stop as well.
 */
#include "e2e/session_steps.h"

#include <gtest/gtest.h>

#include <sstream>

namespace e2e {

namespace {

// The year 1993 and the session's directory answered at the start.
void AnswerYearAndDirectory(TmuxSession& s) {
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForText("Kalenderjahr ?")) << s.Screen();
    s.Type("1993");
    s.Keys({"Enter"});
    ASSERT_TRUE(s.WaitForText("Laufwerk (ggf. mit Pfad):")) << s.Screen();
    s.Keys({"Enter"});
}

// Year 1993 in the session's directory, both data files created on request;
// ends on the main screen, drawn whole.
void CreateBothFiles(TmuxSession& s) {
    ASSERT_NO_FATAL_FAILURE(AnswerYearAndDirectory(s));
    ASSERT_TRUE(s.WaitForText("FINORAK.STD")) << s.Screen();
    s.Keys({"j"});
    ASSERT_TRUE(s.WaitForText("Taste ...")) << s.Screen();
    s.Keys({"Space"});
    ASSERT_TRUE(s.WaitForText("FINORAK.B93")) << s.Screen();
    s.Keys({"j"});
    // The screen reaches the terminal while it is drawn: wait for all of it.
    ASSERT_TRUE(s.WaitForScreen([](const std::string& screen) {
        return screen.find("Zeitraum: 01.01. - 31.12.1993") != std::string::npos &&
               screen.find("Information   Stammdaten    Buchungen") != std::string::npos;
    })) << s.Screen();
}

}  // namespace

// Empty lines are kept, but a final newline adds none: "a\n\nb\n" gives "a", "", "b", and an empty
// text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Both data files must already be in the session's directory, as no question about creating them
// is answered here.
void OpenBooks1993(TmuxSession& s) {
    ASSERT_NO_FATAL_FAILURE(AnswerYearAndDirectory(s));
    ASSERT_TRUE(s.WaitForText("Zeitraum: 01.01. - 31.12.1993")) << s.Screen();
}

void StartOnNewBooks(std::optional<TmuxSession>& session, const std::filesystem::path& folder,
                     SessionOptions options, SessionStart until) {
    // Replaces any directory the caller has set in the options.
    options.directory = folder;
    TmuxSession& s = session.emplace(options);
    ASSERT_NO_FATAL_FAILURE(CreateBothFiles(s));
    if (until == SessionStart::Shell) {
        ASSERT_NO_FATAL_FAILURE(EnterShell(s));
    }
}

void EnterShell(TmuxSession& s) {
    // "DOS" is the first item of the last menu.
    s.Keys({"e", "Enter"});
    ASSERT_TRUE(s.WaitForText("Zurück zum Programm mit: EXIT")) << s.Screen();
    // The typed line shows the formula, not its result, so "im-shell-42" can only come from a
    // shell that ran the command.
    s.Type("echo im-shell-$((6*7))");
    s.Keys({"Enter"});
    ASSERT_TRUE(s.WaitForText("im-shell-42")) << s.Screen();
}

void EndThroughTheMenu(TmuxSession& s, int fromItem) {
    ASSERT_TRUE(s.WaitForText("Zeitraum: 01.01. - 31.12.1993")) << s.Screen();
    s.Keys({"e"});
    ASSERT_TRUE(s.WaitForText("DOS")) << s.Screen();
    // With fromItem 1 the selection stands on "DOS" and has to move down one; otherwise the menu
    // still holds the item that ends the program.
    if (fromItem == 1) s.Keys({"Down"});
    s.Keys({"Enter"});
    auto status = s.WaitForExit();
    ASSERT_TRUE(status.has_value()) << s.Screen();
    EXPECT_EQ(*status, 0);
}

void ExpectUsableTerminal(TmuxSession& s) {
    // Back on the normal screen, with the cursor visible and mouse reporting off.
    EXPECT_EQ(s.Format("#{alternate_on}"), "0");
    EXPECT_EQ(s.Format("#{cursor_flag}"), "1");
    EXPECT_EQ(s.Format("#{mouse_any_flag}"), "0");
    s.Type("echo usable-$((6*7))");
    s.Keys({"Enter"});
    EXPECT_TRUE(s.WaitForText("usable-42")) << s.Screen();
    // The command itself must be readable after the prompt, which shows that typed characters are
    // echoed again.
    EXPECT_NE(s.Screen().find("$ echo usable-$((6*7))"), std::string::npos) << s.Screen();
}

}  // namespace e2e
