/*
 * Checks how typed DOS names become full DOS paths through FullPath and host paths through
 * HostPath, with 0 on success and 15 or 3 on refusal. The temporary folder of the fixture has to
 * be the current directory during a test, since names without a root are resolved against it.
 * Expected DOS paths are built from that folder by DosView, expected host paths from its real
 * spelling.
 */
#include "platform/files/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/cp437.h"
#include "support/test_support.h"

namespace {

using platform::IoResult;
using testsupport::Cp;
using testsupport::TempDir;

// The DOS view of a host directory: C:, backslashes, capitals.
std::string DosView(const std::filesystem::path& host) {
    // Turns /tmp/ab into C:\TMP\AB. relative_path() leaves out the root, so each backslash comes
    // from the loop, and the host root itself would give a bare C: without one.
    std::string view = "C:";
    for (const auto& part : host.relative_path()) {
        std::string name = part.string();
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        view += "\\" + name;
    }
    return view;
}

class Paths : public ::testing::Test {
  protected:
    TempDir dir;
    // Members are initialised in the order declared, so dir has to stay above the two views made
    // from it.
    std::string here = DosView(dir.path());
    std::string parent = DosView(dir.path().parent_path());
};

TEST_F(Paths, FullPathOfWhatTheUserTypes) {
    // setenv may invalidate the string getenv points to, so the value is copied; oldHome then only
    // tells an unset HOME from an empty one.
    const char* oldHome = std::getenv("HOME");
    std::string savedHome = oldHome != nullptr ? oldHome : "";
    std::string home = (dir.path() / "anna").string();
    setenv("HOME", home.c_str(), 1);
    std::string longName(70, 'X');
    struct Case {
        std::string dosName;
        std::string full;
    } cases[] = {
        {"", here},
        {"FINORAK.STD", here + "\\FINORAK.STD"},
        {"C:", here},
        {"c:buch\\finorak.std", here + "\\BUCH\\FINORAK.STD"},
        {"G\\FINORAK.B93", here + "\\G\\FINORAK.B93"},
        {"C:\\BUCH\\", "C:\\BUCH\\"},
        {"c:\\buch\\FINORAK.STD", "C:\\BUCH\\FINORAK.STD"},
        {"\\buch", "C:\\BUCH"},
        {"/var/Daten/x.std", "C:\\VAR\\DATEN\\X.STD"},
        {"C:\\A\\..\\B\\.\\C", "C:\\B\\C"},
        {"\\..\\..", "C:\\"},
        {"C:\\", "C:\\"},
        {"..\\DATEN\\FINORAK.STD", parent + "\\DATEN\\FINORAK.STD"},
        {"~\\FINORAK.STD", here + "\\ANNA\\FINORAK.STD"},
        {"~", here + "\\ANNA"},
        {"~x", here + "\\~X"},
        {Cp("\\gründer\\bücher\\ärger\\öl"), Cp("C:\\GRÜNDER\\BÜCHER\\ÄRGER\\ÖL")},
        {"\\" + longName + "\\FINORAK.STD", "C:\\" + longName + "\\FINORAK.STD"},
    };
    // EXPECT lets the loop go on after a mismatch, so HOME is still put back below.
    for (const Case& c : cases) {
        Text full;
        EXPECT_EQ(platform::FullPath(c.dosName, full), 0) << c.dosName;
        EXPECT_EQ(full, c.full) << c.dosName;
    }
    if (oldHome != nullptr)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST_F(Paths, OnlyDriveCExists) {
    // One character before the colon counts as a drive, even the digit in 1:X, and gives 15, the
    // DOS code for an invalid drive.
    for (const char* name : {"q:", "A:", "a:\\BUCH\\", "D:FINORAK.STD", "1:X"}) {
        Text full;
        std::string host;
        EXPECT_EQ(platform::FullPath(name, full), 15) << name;
        EXPECT_EQ(platform::HostPath(name, host), 15) << name;
    }
}

TEST_F(Paths, AColonAnywhereButAfterTheDriveIsNoPath) {
    for (const char* name : {":FINORAK.STD", "BUCH:\\FINORAK.STD", "C:\\A:B\\X"}) {
        Text full;
        std::string host;
        EXPECT_EQ(platform::FullPath(name, full), 3) << name;
        EXPECT_EQ(platform::HostPath(name, host), 3) << name;
    }
}

TEST_F(Paths, HostPathFindsNamesWhateverTheirCase) {
    namespace fs = std::filesystem;
    fs::create_directories("Buch/Sub");
    fs::create_directory("daten");
    fs::create_directory("Gründer");
    // Two names that differ only in case need a case-sensitive file system. The typed name mix
    // equals neither, yet must give MIX, so the choice between two inexact matches is fixed.
    fs::create_directory("Mix");
    fs::create_directory("MIX");
    std::string base = dir.path().string();
    std::string name = dir.path().filename().string();
    struct Case {
        std::string dosName;
        std::string host;
    } cases[] = {
        {"BUCH\\FINORAK.STD", base + "/Buch/FINORAK.STD"},
        {"buch/sub\\", base + "/Buch/Sub"},
        {"C:DATEN\\FINORAK.B93", base + "/daten/FINORAK.B93"},
        {Cp("GRÜNDER\\FINORAK.STD"), base + "/Gründer/FINORAK.STD"},
        {"NEU\\BUCH\\FINORAK.STD", base + "/NEU/BUCH/FINORAK.STD"},
        {"Mix", base + "/Mix"},  // an exact match comes first
        {"MIX", base + "/MIX"},
        {"mix", base + "/MIX"},
        {"..\\" + name + "\\BUCH", base + "/Buch"},
        {"C:\\", "/"},
        {"\\", "/"},
    };
    for (const Case& c : cases) {
        std::string host;
        EXPECT_EQ(platform::HostPath(c.dosName, host), 0) << c.dosName;
        EXPECT_EQ(host, c.host) << c.dosName;
    }
}

// A folder's names are kept between lookups; a name made in it later (by the
// DOS shell, say) in other capitals is still found, and so is one renamed.
TEST_F(Paths, HostPathSeesNamesMadeAfterAnEarlierLookup) {
    namespace fs = std::filesystem;
    fs::create_directory("erst");
    std::string base = dir.path().string();
    std::string host;
    ASSERT_EQ(platform::HostPath("ERST", host), 0);
    EXPECT_EQ(host, base + "/erst");
    // A name not on disk is no error: it comes back as typed. This lookup has to come before the
    // folder is made, so that names kept from it cannot settle the next one.
    ASSERT_EQ(platform::HostPath("SPAETER", host), 0);
    EXPECT_EQ(host, base + "/SPAETER");
    fs::create_directory("spaeter");
    ASSERT_EQ(platform::HostPath("SPAETER\\FINORAK.STD", host), 0);
    EXPECT_EQ(host, base + "/spaeter/FINORAK.STD");
    // A name found before and renamed since is looked up again.
    fs::rename("erst", "Erst");
    ASSERT_EQ(platform::HostPath("ERST", host), 0);
    EXPECT_EQ(host, base + "/Erst");
}

}  // namespace
