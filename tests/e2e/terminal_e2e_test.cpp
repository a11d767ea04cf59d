// The program in a real terminal: what a user sees, the exit status, and the
// terminal it leaves behind.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/session_steps.h"
#include "e2e/tmux_session.h"
#include "support/test_support.h"

namespace {

using e2e::ExpectUsableTerminal;
using e2e::Lines;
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

std::vector<std::string> NonBlankLines(const std::string& text) {
    std::vector<std::string> lines;
    for (auto& line : Lines(text))
        if (!line.empty()) lines.push_back(line);
    return lines;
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
    EXPECT_TRUE(s.WaitForText("Buchführung '93")) << s.Screen();
    s.Keys({"e", "n", "d", "e", "Enter"});
    auto status = s.WaitForExit();
    ASSERT_TRUE(status.has_value()) << s.Screen();
    EXPECT_EQ(*status, kEndStatus);
}

TEST(Terminal, RefusesWhatItCannotDriveWithOneLine) {
    const struct {
        const char* what;
        const char* prefix;
        const char* arguments;
    } cases[] = {
        {"TERM unset", "env -u TERM", ""},
        {"TERM empty", "env TERM=", ""},
        {"no cursor positioning", "env TERM=dumb", ""},
        {"unknown terminal", "env TERM=no-such-terminal", ""},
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

// A terminal left in mouse mode by another program sends reports nobody
// asked for. At the directory prompt none of it may change what "ende"
// typed after it does, whichever report form the terminal's description
// names (tmux: the old form, xterm: SGR).
TEST(Terminal, StrayMouseReportsTypeNothing) {
    const struct {
        const char* what;
        std::vector<std::string> hex;  // bytes before "ende", in one write
    } cases[] = {
        {"SGR press and release", {"1b", "5b", "3c", "30", "3b", "31", "30", "3b", "35", "4d",
                                   "1b", "5b", "3c", "30", "3b", "31", "30", "3b", "35", "6d"}},
        {"SGR motion",
         {"1b", "5b", "3c", "33", "35", "3b", "31", "32", "30", "3b", "34", "30", "4d"}},
        {"old form press", {"1b", "5b", "4d", "20", "2b", "26"}},
    };
    for (const char* terminal : {"tmux-256color", "xterm-256color"})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(terminal) + ": " + c.what);
            SessionOptions options;
            options.prefix = std::string("env TERM=") + terminal;
            TmuxSession s(options);
            ASSERT_TRUE(s.Started());
            ASSERT_TRUE(s.WaitForText("Kalenderjahr ?")) << s.Screen();
            s.Keys({"Enter"});
            ASSERT_TRUE(s.WaitForText("Laufwerk (ggf. mit Pfad):")) << s.Screen();
            std::vector<std::string> keys = {"-H"};
            keys.insert(keys.end(), c.hex.begin(), c.hex.end());
            for (const char* e : {"65", "6e", "64", "65"}) keys.push_back(e);
            s.Keys(keys);
            s.Keys({"Enter"});
            auto status = s.WaitForExit();
            ASSERT_TRUE(status.has_value()) << s.Screen();
            EXPECT_EQ(*status, kEndStatus);
        }
}

// At a yes/no question, which ignores Esc and extended keys: Esc and "j" in
// one write are Alt-J, one key, and change nothing; Esc typed by itself and
// "j" after it are two keys, and the "j" answers.
TEST(Terminal, EscAndJInOneWriteAreAltJ) {
    testsupport::TempDir folder;
    SessionOptions options;
    options.directory = folder.path();
    TmuxSession s(options);
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForText("Kalenderjahr ?")) << s.Screen();
    s.Keys({"Enter"});
    ASSERT_TRUE(s.WaitForText("Laufwerk (ggf. mit Pfad):")) << s.Screen();
    s.Keys({"Enter"});
    ASSERT_TRUE(s.WaitForText("FINORAK.STD")) << s.Screen();
    s.Keys({"-H", "1b", "6a"});
    EXPECT_FALSE(s.WaitForText("Taste ...", 500)) << s.Screen();
    s.Keys({"Escape"});
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    s.Keys({"j"});
    EXPECT_TRUE(s.WaitForText("Taste ...")) << s.Screen();
}

// A right press held past the list's end: its release comes when no list
// is open, and the next list must not take the button for still held.
TEST(Terminal, ARightButtonReleasedAfterThePickStaysReleased) {
    testsupport::TempDir folder;
    std::optional<TmuxSession> session;
    ASSERT_NO_FATAL_FAILURE(e2e::StartOnNewBooks(session, folder.path()));
    TmuxSession& s = *session;
    s.Keys({"b", "Enter"});
    ASSERT_TRUE(s.WaitForText("Bitte auf eine Taste")) << s.Screen();
    s.Keys({"Space"});
    ASSERT_TRUE(s.WaitForText("B U C H U N G   1")) << s.Screen();
    s.Keys({"F7"});
    ASSERT_TRUE(s.WaitForText("Neutrales Konto")) << s.Screen();
    const std::vector<std::string> press = {"-H", "1b", "5b", "3c", "32", "3b",
                                            "34", "30", "3b", "31", "33", "4d"};
    std::vector<std::string> release = press;
    release.back() = "6d";
    s.Keys(press);
    ASSERT_TRUE(s.WaitForScreen([](const std::string& screen) {
        return screen.find("Neutrales Konto") == std::string::npos;
    })) << s.Screen();
    s.Keys(release);
    s.Keys({"F7"});
    ASSERT_TRUE(s.WaitForText("Neutrales Konto")) << s.Screen();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_NE(s.Screen().find("Neutrales Konto"), std::string::npos) << s.Screen();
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

// Every signal whose default ends the process, sent to the program on its
// first screen: it ends by that signal with the terminal clean.
TEST(Terminal, EverySignalThatEndsTheProgramGivesTheTerminalBack) {
    std::vector<int> signals = {SIGHUP,  SIGINT,    SIGQUIT,  SIGILL,    SIGTRAP, SIGABRT,
                                SIGBUS,  SIGFPE,    SIGUSR1,  SIGSEGV,   SIGUSR2, SIGALRM,
                                SIGTERM, SIGXCPU,   SIGIO,    SIGVTALRM, SIGPROF, SIGSYS,
                                SIGPWR,  SIGSTKFLT, SIGRTMIN, SIGRTMAX};
    // One session each, all at once, so that the table stays quick.
    std::vector<std::unique_ptr<TmuxSession>> sessions;
    for (std::size_t i = 0; i < signals.size(); ++i)
        sessions.push_back(std::make_unique<TmuxSession>());
    for (std::size_t i = 0; i < signals.size(); ++i) {
        SCOPED_TRACE(strsignal(signals[i]));
        TmuxSession& s = *sessions[i];
        ASSERT_TRUE(s.Started());
        ASSERT_TRUE(s.WaitForText("Kalenderjahr ?")) << s.Screen();
        auto pid = s.ProgramPid();
        ASSERT_TRUE(pid.has_value());
        ASSERT_EQ(kill(*pid, signals[i]), 0);
    }
    for (std::size_t i = 0; i < signals.size(); ++i) {
        SCOPED_TRACE(strsignal(signals[i]));
        TmuxSession& s = *sessions[i];
        auto status = s.WaitForExit();
        ASSERT_TRUE(status.has_value()) << s.Screen();
        EXPECT_EQ(*status, 128 + signals[i]);
        ExpectUsableTerminal(s);
    }
}

// Ctrl-C and Ctrl-\ are keys. Before the program sets its terminal modes
// the terminal still makes signals of them; those signals end nothing.
TEST(Terminal, SignalsTypedOnTheTerminalEndNothing) {
    TmuxSession s;
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForText("Kalenderjahr ?")) << s.Screen();
    // The terminal as it is before the program takes it over.
    ASSERT_EQ(e2e::RunCommand({"stty", "-F", s.Format("#{pane_tty}"), "isig"}), 0);
    s.Keys({"C-c", "C-\\"});
    s.Keys(kKeysThatEnd);
    auto status = s.WaitForExit();
    ASSERT_TRUE(status.has_value()) << s.Screen();
    EXPECT_EQ(*status, kEndStatus);
}

}  // namespace
