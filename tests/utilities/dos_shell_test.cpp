/*
 * Runs the DOS shell with small scripts as command interpreters and checks which one was started
 * and what the screen shows afterwards. Each script writes a marker file, so the test can tell
 * whether COMSPEC or SHELL was used. The fixture saves both variables before a test and puts them
 * back after it, because the tests change the environment of the whole process. Keys are scripted:
 * a run gives -1 when the shell came back, and the script's own status when it still waited for a
 * key.
 */
#include "utilities/dos_shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/terminal/keyboard.h"
#include "platform/terminal/script_backend.h"
#include "support/test_support.h"

namespace {

using testsupport::Row;

// A command interpreter that leaves a file with its name behind.
std::string MakeShell(const std::string& marker) {
    std::string path = (std::filesystem::current_path() / (marker + ".sh")).string();
    // The unnamed stream closes at the end of this statement, so the script is complete before it
    // is made executable and run.
    std::ofstream(path) << "#!/bin/sh\necho ran > " << marker << "\n";
    chmod(path.c_str(), 0755);
    return path;
}

void SetVariable(const char* name, const std::string& value) {
    // An empty value removes the variable, so a case can leave COMSPEC unset.
    if (value.empty())
        unsetenv(name);
    else
        setenv(name, value.c_str(), 1);
}

// Keeps the test process's own interpreter variables.
class DosShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SaveVariable("COMSPEC", comspec_);
        SaveVariable("SHELL", shell_);
    }
    void TearDown() override {
        RestoreVariable("COMSPEC", comspec_);
        RestoreVariable("SHELL", shell_);
    }

  private:
    static void SaveVariable(const char* name, std::pair<bool, std::string>& saved) {
        const char* value = std::getenv(name);
        // The flag keeps "not set" apart from "set but empty"; the text is copied because a later
        // setenv may invalidate the pointer.
        saved = {value != nullptr, value != nullptr ? value : ""};
    }
    static void RestoreVariable(const char* name, const std::pair<bool, std::string>& saved) {
        if (saved.first)
            setenv(name, saved.second.c_str(), 1);
        else
            unsetenv(name);
    }
    std::pair<bool, std::string> comspec_, shell_;
    testsupport::TempDir dir_;
};

TEST_F(DosShellTest, StartsComSpecElseShellAfterTheExplanation) {
    struct Case {
        bool comspec, shell;
        const char* ran;  // the marker left behind
    } cases[] = {
        {true, true, "comspec"},
        {false, true, "shell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ran);
        // Markers of the previous case would otherwise count as started interpreters.
        std::filesystem::remove("comspec");
        std::filesystem::remove("shell");
        SetVariable("COMSPEC", c.comspec ? MakeShell("comspec") : "");
        SetVariable("SHELL", c.shell ? MakeShell("shell") : "");
        testsupport::UseKeys("");
        EXPECT_EQ(testsupport::RunUntilEnd(utilities::DosShell), -1);
        EXPECT_TRUE(std::filesystem::exists(c.ran));
        // With both variables set only "comspec" may exist, 1 + 0 = 1; a sum of 2 would mean that
        // SHELL was started as well.
        EXPECT_EQ(std::filesystem::exists("comspec") + std::filesystem::exists("shell"), 1);
        EXPECT_EQ(Row(1), "");
        EXPECT_EQ(Row(2), "D O S - A U S G A N G  (Programm bleibt im Speicher!)");
        EXPECT_EQ(Row(4), "Sie können jetzt beliebige DOS-Befehle ausführen oder auch andere");
        EXPECT_EQ(Row(5), "Programme starten. Nach deren Abarbeitung können Sie das soeben");
        EXPECT_EQ(Row(6), "verlassene Programm weiter fortsetzen.");
        EXPECT_EQ(Row(8), "Zurück zum Programm mit: EXIT");
        // Rows 10 and 25 are where a failed start puts its error and its prompt.
        EXPECT_EQ(Row(10), "");
        EXPECT_EQ(Row(25), "");
        EXPECT_FALSE(platform::ScriptBackendStats().suspended);
    }
}

TEST_F(DosShellTest, FailedStartShowsTheErrorAndWaitsForAnyKey) {
    SetVariable("COMSPEC", "/nicht/vorhanden/command.com");
    // Without a key the program waits at the prompt (and the script ends it).
    testsupport::UseKeys("");
    EXPECT_EQ(testsupport::RunUntilEnd(utilities::DosShell), platform::kScriptExhaustedStatus);
    EXPECT_EQ(Row(10), "DOS-Fehler: 2");
    EXPECT_EQ(Row(25), "Bitte auf eine beliebige Taste drücken.");

    // An extended key counts as one key, its scan code included.
    testsupport::UseKeys("{F1}x");
    EXPECT_EQ(testsupport::RunUntilEnd(utilities::DosShell), -1);
    // The x must still be unread: had F1 left its scan code behind, that would come back here
    // instead.
    EXPECT_EQ(platform::ReadKey(), 'x');
}

}  // namespace
