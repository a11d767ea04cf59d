// A first session in an empty folder: both data files made, the menu used,
// and the program left through "Ende".
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "e2e/session_steps.h"
#include "e2e/tmux_session.h"
#include "support/test_support.h"

namespace {

using e2e::EndThroughTheMenu;
using e2e::ExpectUsableTerminal;
using e2e::Lines;
using e2e::SessionOptions;
using e2e::SessionStart;
using e2e::StartOnNewBooks;
using e2e::TmuxSession;

TEST(MainLoopSession, FirstStartCreatesTheFilesAndEndsThroughTheMenu) {
    testsupport::TempDir folder;
    std::optional<TmuxSession> session;
    ASSERT_NO_FATAL_FAILURE(StartOnNewBooks(session, folder.path()));
    TmuxSession& s = *session;
    EXPECT_NE(s.Screen().find("Information   Stammdaten    Buchungen"), std::string::npos)
        << s.Screen();
    ASSERT_NO_FATAL_FAILURE(EndThroughTheMenu(s));
    EXPECT_TRUE(s.WaitForText("FINORAK Version 1.0")) << s.Screen();
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "FINORAK.STD"), 4476u);
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "FINORAK.B93"), 72u);
    // Nothing was printed, so there is no printer file either.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "LPT1.PRN"));
}

// Each printout through a command is a job of its own, complete as soon as
// the menu is back.
TEST(MainLoopSession, EachPrintoutIsOneJobOfThePrinterCommand) {
    testsupport::TempDir folder;
    std::filesystem::create_directory(folder.path() / "jobs");
    {
        std::ofstream manual(folder.path() / "FINORAK.TXT", std::ios::binary);
        manual << "Handbuch\r\n";
    }
    std::optional<TmuxSession> session;
    SessionOptions options;
    options.environment = {{"FINORAK_LPT1", "|cat > jobs/$$.tmp && mv jobs/$$.tmp jobs/$$.prn"}};
    ASSERT_NO_FATAL_FAILURE(StartOnNewBooks(session, folder.path(), options));
    TmuxSession& s = *session;
    for (std::size_t job = 1; job <= 2; ++job) {
        SCOPED_TRACE(job);
        ASSERT_TRUE(s.WaitForText("Zeitraum: 01.01. - 31.12.1993")) << s.Screen();
        // "Handbuch drucken" is the third item of the first menu; the menu
        // keeps it for the second time.
        if (job == 1)
            s.Keys({"Enter", "Down", "Down", "Enter"});
        else
            s.Keys({"Enter", "Enter"});
        ASSERT_TRUE(s.WaitForText("FINORAK-Handbuch")) << s.Screen();
        ASSERT_TRUE(s.WaitForText("(J/N)?")) << s.Screen();
        s.Keys({"j"});
        ASSERT_TRUE(s.WaitForText("Zeitraum: 01.01. - 31.12.1993")) << s.Screen();
        std::size_t complete = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "jobs")) {
            std::string bytes = testsupport::ReadFile(entry.path());
            EXPECT_EQ(entry.path().extension(), ".prn");
            EXPECT_EQ(bytes, "Handbuch\r\n");
            ++complete;
        }
        EXPECT_EQ(complete, job);
    }
}

// A printer that takes its bytes only after a while: the program works
// without waiting for a key, and what it wrote is on the screen meanwhile.
TEST(MainLoopSession, TheScreenReachesTheTerminalWhileTheProgramWorks) {
    testsupport::TempDir folder;
    {
        // More than a pipe holds, so that the printing waits for the printer.
        std::ofstream manual(folder.path() / "FINORAK.TXT", std::ios::binary);
        for (int line = 0; line < 4000; ++line)
            manual << "Eine Zeile des Handbuchs, lang genug fuer viele Bytes.\r\n";
    }
    std::optional<TmuxSession> session;
    SessionOptions options;
    options.environment = {{"FINORAK_LPT1", "|sleep 3; cat > /dev/null"}};
    ASSERT_NO_FATAL_FAILURE(StartOnNewBooks(session, folder.path(), options));
    TmuxSession& s = *session;
    // "Handbuch drucken" is the third item of the first menu.
    s.Keys({"Enter", "Down", "Down", "Enter"});
    ASSERT_TRUE(s.WaitForText("(J/N)?")) << s.Screen();
    s.Keys({"j"});
    EXPECT_TRUE(s.WaitForText("Bitte warten Sie, Datei wird ausgedruckt!", 2000)) << s.Screen();
    ASSERT_TRUE(s.WaitForScreen(
        [](const std::string& screen) {
            return screen.find("Zeitraum: 01.01. - 31.12.1993") != std::string::npos &&
                   screen.find("Bitte warten Sie") == std::string::npos;
        },
        15000))
        << s.Screen();
}

TEST(MainLoopSession, DosShellHandsTheTerminalOverAndComesBackToTheMenu) {
    testsupport::TempDir folder;
    std::optional<TmuxSession> session;
    SessionOptions options;
    options.environment = {{"COMSPEC", "/bin/sh"}};
    ASSERT_NO_FATAL_FAILURE(StartOnNewBooks(session, folder.path(), options, SessionStart::Shell));
    TmuxSession& s = *session;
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

// The DOS shell: the program's one child, once it runs.
std::optional<int> ShellPid(int programPid) {
    std::string children =
        "/proc/" + std::to_string(programPid) + "/task/" + std::to_string(programPid) + "/children";
    for (int i = 0; i < 250; ++i) {
        std::ifstream in(children);
        int pid = 0;
        if (in >> pid) return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

// Gone, or a zombie nobody has collected yet.
bool ProcessGone(int pid) {
    for (int i = 0; i < 250; ++i) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(in, line)) return true;
        std::size_t close = line.rfind(')');
        if (close != std::string::npos && line.substr(close + 2, 1) == "Z") return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Bash as the DOS shell, without the start files of whoever runs the tests.
std::vector<std::pair<std::string, std::string>> ShellEnvironment(
    const std::filesystem::path& home) {
    return {{"COMSPEC", "/bin/bash"}, {"HOME", home.string()}};
}

// The shell killed from outside: the program takes the terminal back and
// shows its main screen, started directly or as a job of a shell; after
// the visit the exit screen stands alone at the top.
TEST(MainLoopSession, AKilledShellGivesTheMainScreenBack) {
    const struct {
        const char* what;
        const char* prefix;
    } cases[] = {
        {"started directly", ""},
        {"started as a job of a shell", "bash -mc '\"$@\"; exit $?' bash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir folder;
        std::optional<TmuxSession> session;
        ASSERT_NO_FATAL_FAILURE(
            SessionOptions options; options.prefix = c.prefix;
            options.environment = ShellEnvironment(folder.path());
            StartOnNewBooks(session, folder.path(), options, SessionStart::Shell));
        TmuxSession& s = *session;
        auto program = s.ProgramPid();
        ASSERT_TRUE(program.has_value());
        auto shell = ShellPid(*program);
        ASSERT_TRUE(shell.has_value());
        ASSERT_EQ(kill(*shell, SIGKILL), 0);

        ASSERT_TRUE(s.WaitForText("Zeitraum: 01.01. - 31.12.1993")) << s.Screen();
        EXPECT_EQ(s.Format("#{alternate_on}"), "1");
        s.Keys({"Enter"});
        ASSERT_TRUE(s.WaitForText("DOS")) << s.Screen();
        s.Keys({"Down", "Enter"});
        auto status = s.WaitForExit();
        ASSERT_TRUE(status.has_value()) << s.Screen();
        EXPECT_EQ(*status, 0);
        ASSERT_TRUE(s.WaitForText("$")) << s.Screen();
        std::vector<std::string> lines = Lines(s.Screen());
        lines.resize(5);
        EXPECT_EQ(lines, (std::vector<std::string>{
                             "",
                             "FINORAK Version 1.0, von Beispiel-Softwarehaus Nordheim",
                             "Einnahme-/Überschußbuchhaltung für Betriebe und Vereine",
                             "",
                             "$",
                         }))
            << s.Screen();
        ExpectUsableTerminal(s);
    }
}

// A shell that stops itself would leave nobody reading the terminal: it goes
// on, and "exit" leads back to the main screen.
TEST(MainLoopSession, AStoppedShellGoesOn) {
    testsupport::TempDir folder;
    std::optional<TmuxSession> session;
    SessionOptions options;
    options.environment = ShellEnvironment(folder.path());
    ASSERT_NO_FATAL_FAILURE(StartOnNewBooks(session, folder.path(), options, SessionStart::Shell));
    TmuxSession& s = *session;
    s.Type("kill -STOP $$");
    s.Keys({"Enter"});
    s.Type("echo weiter-$((6*7))");
    s.Keys({"Enter"});
    ASSERT_TRUE(s.WaitForText("weiter-42")) << s.Screen();
    s.Type("exit");
    s.Keys({"Enter"});
    EXPECT_TRUE(s.WaitForText("Zeitraum: 01.01. - 31.12.1993")) << s.Screen();
}

// A program ended by a signal while the shell runs leaves no shell behind.
TEST(MainLoopSession, ASignalEndingTheProgramEndsTheShellToo) {
    testsupport::TempDir folder;
    std::optional<TmuxSession> session;
    SessionOptions options;
    options.environment = ShellEnvironment(folder.path());
    ASSERT_NO_FATAL_FAILURE(StartOnNewBooks(session, folder.path(), options, SessionStart::Shell));
    TmuxSession& s = *session;
    auto program = s.ProgramPid();
    ASSERT_TRUE(program.has_value());
    auto shell = ShellPid(*program);
    ASSERT_TRUE(shell.has_value());
    ASSERT_EQ(kill(*program, SIGTERM), 0);
    auto status = s.WaitForExit();
    ASSERT_TRUE(status.has_value()) << s.Screen();
    EXPECT_EQ(*status, 128 + SIGTERM);
    EXPECT_TRUE(ProcessGone(*shell));
    ExpectUsableTerminal(s);
}

// The colour settings among the attribute escapes of a captured screen (39
// and 49, the terminal's own colours, are none).
std::string ColourParameters(const std::string& styled) {
    std::string found;
    for (std::size_t at = styled.find("\033["); at != std::string::npos;
         at = styled.find("\033[", at + 1)) {
        std::size_t end = styled.find_first_not_of("0123456789;", at + 2);
        if (end == std::string::npos || styled[end] != 'm') continue;
        std::string params = styled.substr(at + 2, end - at - 2) + ";";
        for (std::size_t from = 0, semi; (semi = params.find(';', from)) != std::string::npos;
             from = semi + 1) {
            int n = std::atoi(params.substr(from, semi - from).c_str());
            if ((n >= 30 && n <= 38) || (n >= 40 && n <= 48) || (n >= 90 && n <= 107))
                found += params.substr(from, semi - from) + " ";
        }
    }
    return found;
}

// Without colours the screen shows the monochrome attributes: not one colour,
// the menu bar in reverse.
TEST(MainLoopSession, ATerminalWithoutColoursShowsTheMonochromeAttributes) {
    testsupport::TempDir folder;
    std::optional<TmuxSession> session;
    SessionOptions options;
    options.prefix = "env TERM=vt100";
    ASSERT_NO_FATAL_FAILURE(StartOnNewBooks(session, folder.path(), options));
    TmuxSession& s = *session;
    std::string styled = s.Screen(true);
    EXPECT_EQ(ColourParameters(styled), "") << styled;
    std::size_t bar = styled.find("Information");
    ASSERT_NE(bar, std::string::npos) << styled;
    EXPECT_NE(styled.rfind("\033[7m", bar), std::string::npos) << styled;
    ASSERT_NO_FATAL_FAILURE(EndThroughTheMenu(s));
    ExpectUsableTerminal(s);
}

}  // namespace
