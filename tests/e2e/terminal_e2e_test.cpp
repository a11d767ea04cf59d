// The program in a real terminal: what a user sees, the exit status, and the
// terminal it leaves behind.
#include <gtest/gtest.h>
#include <signal.h>

#include <sstream>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"
#include "support/test_support.h"

namespace {

using e2e::SessionOptions;
using e2e::TmuxSession;

// The keys that end the program from its first screen, and the exit screen
// they lead to: Enter takes the year offered, "ende" at the directory prompt
// ends the program.
const std::vector<std::string> kKeysThatEnd = {"Enter", "e", "n", "d", "e", "Enter"};
constexpr int kEndStatus = 45;
const std::vector<std::string> kExitScreen = {
    "FINORAK Version 1.0, von Beispiel-Softwarehaus Nordheim",
    "Einnahme-/Überschußbuchhaltung für Betriebe und Vereine",
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> NonBlankLines(const std::string& text) {
    std::vector<std::string> lines;
    for (auto& line : Lines(text))
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// The terminal is back in the shell's hands: normal screen, cursor shown, no
// mouse reports, and typing echoes and runs a command.
void ExpectUsableTerminal(TmuxSession& s) {
    EXPECT_EQ(s.Format("#{alternate_on}"), "0");
    EXPECT_EQ(s.Format("#{cursor_flag}"), "1");
    EXPECT_EQ(s.Format("#{mouse_any_flag}"), "0");
    s.Type("echo usable-$((6*7))");
    s.Keys({"Enter"});
    EXPECT_TRUE(s.WaitForText("usable-42")) << s.Screen();
    EXPECT_NE(s.Screen().find("$ echo usable-$((6*7))"), std::string::npos) << s.Screen();
}

TEST(Terminal, EndsThroughAKeyWithTheExitScreenAboveTheShellPrompt) {
    TmuxSession s;
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForFormat("#{alternate_on}", "1")) << "the program never took the terminal";
    EXPECT_EQ(s.Format("#{mouse_any_flag}"), "0") << "mouse reports only inside the list box";
    s.Keys(kKeysThatEnd);
    auto status = s.WaitForExit();
    ASSERT_TRUE(status.has_value()) << s.Screen();
    EXPECT_EQ(*status, kEndStatus);

    std::vector<std::string> lines = Lines(s.Screen());
    std::size_t at = 0;
    while (at < lines.size() && lines[at] != kExitScreen[0]) ++at;
    ASSERT_LT(at + kExitScreen.size(), lines.size()) << s.Screen();
    for (std::size_t i = 1; i < kExitScreen.size(); ++i) EXPECT_EQ(lines[at + i], kExitScreen[i]);
    std::size_t below = at + kExitScreen.size();
    while (below < lines.size() && lines[below].empty()) ++below;
    ASSERT_LT(below, lines.size()) << s.Screen();
    EXPECT_EQ(lines[below], "$") << "the shell prompt follows the exit screen";
    ExpectUsableTerminal(s);
}

// Keys whose sequences the terminal's description does not list (tmux sends
// Home as ESC [ 1 ~, xterm's entry says ESC O H) are keys, not Esc and text.
TEST(Terminal, KeySequencesTheDescriptionLacksTypeNothing) {
    SessionOptions options;
    options.prefix = "env TERM=xterm-256color";
    TmuxSession s(options);
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForText("Kalenderjahr ?")) << s.Screen();
    s.Keys({"Home", "End", "S-Up", "M-Left", "C-F1"});
    s.Type("1993");
    s.Keys({"Enter"});
    ASSERT_TRUE(s.WaitForText("Laufwerk (ggf. mit Pfad):")) << s.Screen();
    EXPECT_NE(s.Screen().find("Buchführung '93"), std::string::npos) << s.Screen();
    s.Keys({"e", "n", "d", "e", "Enter"});
    auto status = s.WaitForExit();
    ASSERT_TRUE(status.has_value()) << s.Screen();
    EXPECT_EQ(*status, kEndStatus);
}

TEST(Terminal, RefusesWhatIsNoColourTerminalWithOneLine) {
    const struct {
        const char* what;
        const char* prefix;
        const char* arguments;
    } cases[] = {
        {"TERM unset", "env -u TERM", ""},    {"TERM empty", "env TERM=", ""},
        {"no colours", "env TERM=vt100", ""}, {"unknown terminal", "env TERM=no-such-terminal", ""},
        {"output into a file", "", "> out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SessionOptions options;
        options.prefix = c.prefix;
        options.arguments = c.arguments;
        TmuxSession s(options);
        ASSERT_TRUE(s.Started());
        auto status = s.WaitForExit();
        ASSERT_TRUE(status.has_value()) << s.Screen();
        EXPECT_EQ(*status, 1);
        ASSERT_TRUE(s.WaitForText("$")) << s.Screen();
        std::vector<std::string> lines = NonBlankLines(s.Screen());
        ASSERT_EQ(lines.size(), 2u) << s.Screen();
        EXPECT_EQ(lines[0].rfind("finorak: ", 0), 0u) << lines[0];
        EXPECT_EQ(lines[1], "$");
        EXPECT_EQ(s.Format("#{alternate_on}"), "0");
        if (*c.arguments != '\0') {
            EXPECT_EQ(testsupport::ReadFile(s.folder() / "out"), "");
        }
    }
}

TEST(Terminal, RefusesInputThatIsNoTerminal) {
    testsupport::TempDir folder;
    int status = e2e::RunCommand({"sh", "-c", "\"$0\" </dev/null >out 2>err", FINORAK_BINARY});
    EXPECT_EQ(status, 1);
    std::string err = testsupport::ReadFile("err");
    EXPECT_EQ(err.rfind("finorak: ", 0), 0u) << err;
    EXPECT_EQ(Lines(err).size(), 1u) << err;
    EXPECT_EQ(testsupport::ReadFile("out"), "");
}

TEST(Terminal, ASmallWindowShowsTheSizeUntilItIsLargeEnough) {
    SessionOptions options;
    options.columns = 60;
    options.rows = 20;
    TmuxSession s(options);
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForText("FINORAK braucht ein Fenster von mindestens 80 x 25 Zeichen."))
        << s.Screen();
    EXPECT_NE(s.Screen().find("Jetzt: 60 x 20."), std::string::npos) << s.Screen();
    s.Resize(70, 25);
    EXPECT_TRUE(s.WaitForText("Jetzt: 70 x 25.")) << s.Screen();
    s.Resize(80, 25);
    // The program's own screen replaces the message.
    EXPECT_TRUE(s.WaitForScreen([](const std::string& screen) {
        return screen.find("mindestens") == std::string::npos && !NonBlankLines(screen).empty();
    })) << s.Screen();
    s.Keys(kKeysThatEnd);
    auto status = s.WaitForExit();
    ASSERT_TRUE(status.has_value()) << s.Screen();
    EXPECT_EQ(*status, kEndStatus);
}

TEST(Terminal, ATerminationSignalGivesTheTerminalBack) {
    for (int sig : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        TmuxSession s;
        ASSERT_TRUE(s.Started());
        ASSERT_TRUE(s.WaitForFormat("#{alternate_on}", "1"));
        auto pid = s.ProgramPid();
        ASSERT_TRUE(pid.has_value());
        ASSERT_EQ(kill(*pid, sig), 0);
        auto status = s.WaitForExit();
        ASSERT_TRUE(status.has_value()) << s.Screen();
        EXPECT_EQ(*status, 128 + sig);
        ExpectUsableTerminal(s);
    }
}

}  // namespace
