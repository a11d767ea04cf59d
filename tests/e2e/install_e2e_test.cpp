// FINORAK installed as make install puts it: the programs, the manuals the
// Information menu prints from share/finorak, the German man pages, and
// the Debian package.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/session_steps.h"
#include "e2e/tmux_session.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// The folder of the built program also serves as the build tree: cmake --install reads it, and the
// package test takes CPackConfig.cmake from it.
const fs::path kBuild = fs::path(FINORAK_BINARY).parent_path();
// Each name stands for a binary, its man page and the name in its help and version output, so a
// program added here needs all of them.
const std::vector<std::string> kPrograms = {"finorak", "finorak-export", "finorak-protokoll",
                                            "finorak-pdf", "finorak-import"};
const std::vector<std::string> kManuals = {"FINORAK.TXT", "VWL.TXT", "BWL.TXT"};

// Installs the build below root with the prefix /usr, as DESTDIR does.
class Installed : public ::testing::Test {
  protected:
    // gtest makes a new fixture object for each TEST_F, so each test installs into a root of its
    // own. A fatal failure here keeps the test body from running, and the output of cmake says
    // why.
    void SetUp() override {
        std::string out;
        // DESTDIR goes in front of the prefix: bin/finorak lands in root/usr/bin/finorak, while
        // the prefix stays /usr. env sets the variable for this one command only.
        int status = e2e::RunCommand({"env", "DESTDIR=" + root.path().string(), "cmake",
                                      "--install", kBuild.string(), "--prefix", "/usr"},
                                     &out);
        ASSERT_EQ(status, 0) << out;
    }
    fs::path Usr() const { return root.path() / "usr"; }
    testsupport::TempDir root;
};

TEST_F(Installed, ProgramsManualsAndManPagesInTheirPlaces) {
    for (const std::string& program : kPrograms) {
        SCOPED_TRACE(program);
        fs::path binary = Usr() / "bin" / program;
        EXPECT_TRUE(fs::is_regular_file(binary));
        std::string out;
        // The programs run from their place below root, so this also shows that they start outside
        // the build tree.
        EXPECT_EQ(e2e::RunCommand({binary.string(), "--help"}, &out), 0);
        EXPECT_NE(out.find("Aufruf: " + program), std::string::npos) << out;
        EXPECT_EQ(e2e::RunCommand({binary.string(), "--version"}, &out), 0);
        // The whole output is compared, so a further line, even a warning, fails the test.
        EXPECT_EQ(out, program + " (FINORAK) 1.0\n");
        fs::path page = Usr() / "share/man/man1" / (program + ".1.gz");
        // Fatal, because the commands below read the page; a missing one ends the test for the
        // remaining programs too.
        ASSERT_TRUE(fs::is_regular_file(page));
        // Rendered without a single warning, in the program's words.
        EXPECT_EQ(e2e::RunCommand(
                      {"sh", "-c", "zcat '" + page.string() + "' | groff -man -ww -z 2>&1"}, &out),
                  0);
        // -ww turns on all groff warnings, -z drops the rendered text and 2>&1 brings the messages
        // into the pipe's output. An empty string therefore means that groff had nothing to
        // report.
        EXPECT_EQ(out, "");
        EXPECT_EQ(e2e::RunCommand({"sh", "-c", "zcat '" + page.string() + "'"}, &out), 0);
        EXPECT_EQ(out.find("Geldbestandskonto"), std::string::npos) << program;
    }
    // The rules file of the import, a file format page.
    fs::path rules = Usr() / "share/man/man5/finorak-regeln.5.gz";
    ASSERT_TRUE(fs::is_regular_file(rules));
    std::string warnings;
    EXPECT_EQ(
        e2e::RunCommand({"sh", "-c", "zcat '" + rules.string() + "' | groff -man -ww -z 2>&1"},
                        &warnings),
        0);
    EXPECT_EQ(warnings, "");
    // Compared byte for byte with the sources, so an installation that changed line ends or the
    // character set would fail.
    for (const std::string& manual : kManuals)
        EXPECT_EQ(testsupport::ReadFile(Usr() / "share/finorak" / manual),
                  testsupport::ReadFile(fs::path(FINORAK_SOURCE_DIR) / "docs" / manual))
            << manual;
    // The installed manual speaks of the package, not of a source build.
    std::string manual = testsupport::ReadFile(Usr() / "share/finorak/FINORAK.TXT");
    EXPECT_NE(manual.find("/usr/share/finorak"), std::string::npos);
    for (const char* word : {"make ", "Programmquellen"})
        EXPECT_EQ(manual.find(word), std::string::npos) << word;
    for (const char* file : {"copyright", "changelog.Debian.gz"})
        EXPECT_TRUE(fs::is_regular_file(Usr() / "share/doc/finorak" / file)) << file;
    // Only the programs are installed, not the test tools.
    EXPECT_FALSE(fs::exists(Usr() / "bin/finorak-script"));
    // Both tools would be found in bin if the install rules took in every executable of the build.
    EXPECT_FALSE(fs::exists(Usr() / "bin/finorak-bookings"));
}

TEST_F(Installed, TheInformationMenuPrintsTheInstalledManual) {
    testsupport::TempDir books;
    std::optional<e2e::TmuxSession> session;
    e2e::SessionOptions options;
    options.program = Usr() / "bin/finorak";
    // A plain path makes the printer a file, which the test can read back after the printout.
    options.environment = {{"FINORAK_LPT1", (books.path() / "drucker.prn").string()}};
    // The session works in the books folder, which holds no manual, so the text printed has to
    // come from the installation.
    ASSERT_NO_FATAL_FAILURE(e2e::StartOnNewBooks(session, books.path(), options));
    e2e::TmuxSession& s = *session;
    // "Handbuch drucken" is the third item of the first menu.
    s.Keys({"Enter", "Down", "Down", "Enter"});
    ASSERT_TRUE(s.WaitForText("(J/N)?")) << s.Screen();
    s.Keys({"j"});
    // The main screen comes back after the printout, so waiting for it keeps the test from reading
    // a file still being written.
    ASSERT_TRUE(s.WaitForText("Zeitraum: 01.01. - 31.12.1993")) << s.Screen();
    std::string manual = testsupport::ReadFile(fs::path(FINORAK_SOURCE_DIR) / "docs/FINORAK.TXT");
    // The printout ends before the first byte 0x1a: a manual "abc\x1a" prints as "abc". Without
    // such a byte find returns npos, and substr then yields the whole text.
    EXPECT_EQ(testsupport::ReadFile(books.path() / "drucker.prn"),
              manual.substr(0, manual.find('\x1a')));
    EXPECT_FALSE(fs::exists(books.path() / "FINORAK.TXT"));
}

// Needs no installed tree, hence no fixture: cpack builds the package from the build tree into a
// folder of its own.
TEST(Package, HoldsTheProgramsManualsAndManPagesWithTheirDependenciesAndPassesLintian) {
    testsupport::TempDir folder;
    std::string out;
    ASSERT_EQ(e2e::RunCommand({"cpack", "-G", "DEB", "-B", folder.path().string(), "--config",
                               (kBuild / "CPackConfig.cmake").string()},
                              &out),
              0)
        << out;
    fs::path package;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        if (entry.path().extension() == ".deb") package = entry.path();
    // The path stays empty when cpack has left no .deb behind; its output then explains the
    // failure.
    ASSERT_FALSE(package.empty()) << out;
    // rfind with position 0 tests for a prefix, which leaves the architecture at the end of the
    // name open.
    EXPECT_EQ(package.filename().string().rfind("finorak_1.0.0-1_", 0), 0u) << package;
    ASSERT_EQ(e2e::RunCommand({"dpkg-deb", "-c", package.string()}, &out), 0);
    for (const std::string& program : kPrograms) {
        // The newline marks the end of the path in the listing. Without it "./usr/bin/finorak"
        // would also be found in "./usr/bin/finorak-export", and a missing main program would go
        // unnoticed.
        EXPECT_NE(out.find("./usr/bin/" + program + "\n"), std::string::npos) << program;
        EXPECT_NE(out.find("./usr/share/man/man1/" + program + ".1.gz\n"), std::string::npos);
    }
    EXPECT_NE(out.find("./usr/share/man/man5/finorak-regeln.5.gz\n"), std::string::npos);
    for (const std::string& manual : kManuals)
        EXPECT_NE(out.find("./usr/share/finorak/" + manual), std::string::npos) << manual;
    for (const char* file : {"copyright", "changelog.Debian.gz"})
        EXPECT_NE(out.find(std::string("./usr/share/doc/finorak/") + file + "\n"),
                  std::string::npos)
            << file;
    ASSERT_EQ(e2e::RunCommand({"dpkg-deb", "-f", package.string(), "Depends"}, &out), 0);
    // Only the names are searched for, so version conditions in the field do not matter.
    for (const char* dependency : {"libncursesw6", "libnettle8", "libcairo2", "libfreetype6",
                                   "libxml2", "libcsv3", "fonts-dejavu-core"})
        EXPECT_NE(out.find(dependency), std::string::npos) << out;
    // A summary line and an extended description below it.
    ASSERT_EQ(e2e::RunCommand({"dpkg-deb", "-f", package.string(), "Description"}, &out), 0);
    // At least six lines: the summary and five of the extended description.
    EXPECT_GT(e2e::Lines(out).size(), 5u) << out;
    // lintian's errors: unstripped programs, uncompressed man pages, a
    // missing copyright or changelog, a bogus maintainer address, ...
    ASSERT_EQ(e2e::RunCommand({"sh", "-c", "lintian '" + package.string() + "' 2>&1"}, &out), 0)
        << out;
    // Only lines beginning with "E: " fail here; a warning, "W: ", passes as long as lintian
    // itself ends with 0.
    for (const std::string& line : e2e::Lines(out)) EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
}

}  // namespace
