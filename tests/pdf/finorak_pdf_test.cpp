// The converter finorak-pdf, run as a user runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "pdf/pdf_tools.h"
#include "support/test_support.h"

namespace {

using testsupport::RunShell;

const std::string kConverter = FINORAK_PDF_BINARY;

class Converter : public ::testing::Test {
  protected:
    testsupport::TempDir dir;
};

TEST_F(Converter, RendersASavedStreamAndReplacesAnOldPdf) {
    // Two printouts one after the other, as in an LPT1.PRN.
    std::ofstream("LPT1.PRN", std::ios::binary)
        << "\x1b@\x1bM       Kasse \x84\x94\x81\xe1\r\n\f\x1b@\x1bM       Bank\r\n";
    std::ofstream("alt.pdf") << "alt";
    auto run = RunShell(kConverter + " LPT1.PRN alt.pdf");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(pdftest::PageCount("alt.pdf"), 2);
    EXPECT_EQ(pdftest::LayoutText("alt.pdf"), "           Kasse äöüß\n\f           Bank\n\f");
    // Nothing is left beside it.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        files += !entry.is_directory();
    EXPECT_EQ(files, 2);
}

TEST_F(Converter, FailuresAreReportedInGerman) {
    std::filesystem::create_directory("ordner");
    std::ofstream("da.prn") << "x";
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"", 2, "finorak-pdf: Die Angabe EINGABE fehlt."},
        {"da.prn", 2, "finorak-pdf: Die Angabe AUSGABE fehlt."},
        {"da.prn a.pdf b.pdf", 2,
         "finorak-pdf: Unbekannte Option oder überzähliges Argument: b.pdf"},
        {"fehlt.prn a.pdf", 1, "finorak-pdf: fehlt.prn gibt es nicht."},
        {"ordner a.pdf", 1, "finorak-pdf: ordner ist ein Ordner, keine Datei."},
        {"da.prn kein/a.pdf", 1,
         "finorak-pdf: kein/a.pdf kann nicht geschrieben werden: Der Ordner wurde nicht gefunden."},
        {"da.prn ordner", 1,
         "finorak-pdf: ordner kann nicht geschrieben werden: Zugriff verweigert."},
    };
    for (const Case& c : cases) {
        auto run = RunShell(kConverter + " " + c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_EQ(run.errors.substr(0, run.errors.find('\n')), c.message) << c.arguments;
        EXPECT_FALSE(std::filesystem::exists("a.pdf"));
    }
    EXPECT_TRUE(std::filesystem::is_directory("ordner"));
    auto help = RunShell(kConverter + " --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("Aufruf: finorak-pdf"), std::string::npos) << help.output;
}

}  // namespace
