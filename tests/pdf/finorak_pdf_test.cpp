// The converter finorak-pdf, run as a user runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "pdf/pdf_tools.h"
#include "platform/printer/pdf_conversion.h"
#include "platform/printer/pdf_writer.h"
#include "support/test_support.h"

namespace {

using testsupport::RunShell;

const std::string kConverter = FINORAK_PDF_BINARY;

class Converter : public ::testing::Test {
  protected:
    // The tests name their files relatively and count what lies in ".", so they need the current
    // folder to be a fresh, empty one while this member lives.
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
    // Seven spaces from the stream plus four columns of side margin give the eleven before Kasse;
    // the bytes 84, 94, 81 and e1 are ä, ö, ü and ß in code page 437.
    EXPECT_EQ(pdftest::LayoutText("alt.pdf"), "           Kasse äöüß\n\f           Bank\n\f");
    // Nothing is left beside it.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        files += !entry.is_directory();
    EXPECT_EQ(files, 2);
}

// Standard output, a pipe and a link are written into, not replaced.
TEST_F(Converter, WritesIntoPipesAndThroughLinks) {
    std::ofstream("da.prn") << "\x1bM       Kasse\r\n";
    const std::string expected = "           Kasse\n\f";
    for (const char* output : {"-", "/dev/stdout"}) {
        // cat turns the converter's standard output into a pipe, which /dev/stdout then names too;
        // a finished file can't be renamed over it.
        auto run = RunShell(kConverter + " da.prn " + output + " | cat > aus.pdf");
        EXPECT_EQ(run.status, 0) << output << run.errors;
        EXPECT_EQ(pdftest::LayoutText("aus.pdf"), expected) << output;
    }
    std::filesystem::create_directory("archiv");
    std::ofstream("archiv/alt.pdf") << "alt";
    std::filesystem::create_symlink("archiv/alt.pdf", "verweis.pdf");
    auto run = RunShell(kConverter + " da.prn verweis.pdf");
    EXPECT_EQ(run.status, 0) << run.errors;
    // Renaming a new file over verweis.pdf would turn the link into a plain file and leave the old
    // text in archiv/alt.pdf.
    EXPECT_TRUE(std::filesystem::is_symlink("verweis.pdf"));
    EXPECT_EQ(pdftest::LayoutText("archiv/alt.pdf"), expected);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("archiv"), {}), 1);
}

// More pages than a PDF library of old could count, from a stream read in
// pieces; a job beyond what one file holds writes none.
TEST_F(Converter, LongStreamsAndTheirLimit) {
    std::string bytes;
    // 33000 lies above 32767, the largest signed 16-bit number, so a page counter of that width
    // would overflow.
    for (int page = 0; page < 33000; ++page) bytes += "x\f";
    testsupport::WriteFile("lang.prn", bytes);
    auto run = RunShell(kConverter + " lang.prn lang.pdf");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(pdftest::PageCount("lang.pdf"), 33000);

    // The limit is set inside this process and doesn't reach a program started by RunShell, so the
    // conversion is called directly.
    platform::SetPdfMostPages(2);
    platform::Conversion result = platform::ConvertPrinterFile("lang.prn", "zwei.pdf");
    // Reset before the checks, so that later tests in this process don't inherit the limit of two.
    platform::SetPdfMostPages(0);
    EXPECT_EQ(result.fault, platform::ConversionFault::TooManyPages);
    EXPECT_FALSE(std::filesystem::exists("zwei.pdf"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);
}

TEST_F(Converter, FailuresAreReportedInGerman) {
    std::filesystem::create_directory("ordner");
    std::ofstream("da.prn") << "x";
    std::ofstream("leer.prn");
    std::ofstream("befehle.prn") << "\x1b@\x1bM\r\n\r\n";
    // A second name for the same file: comparing the two arguments as text wouldn't notice that
    // output and input are one.
    std::filesystem::create_symlink("da.prn", "zeiger.prn");
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
    // Status 2 stands for wrong arguments, 1 for a conversion that failed. The rows run in order
    // in one folder, so none may create a.pdf or change da.prn for the next.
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
        {"leer.prn a.pdf", 1,
         "finorak-pdf: leer.prn enthält kein druckbares Zeichen; es entsteht keine PDF-Datei."},
        {"befehle.prn a.pdf", 1,
         "finorak-pdf: befehle.prn enthält kein druckbares Zeichen; es entsteht keine PDF-Datei."},
        {"da.prn da.prn", 1,
         "finorak-pdf: da.prn ist die Eingabe selbst; sie bleibt, wie sie ist."},
        {"da.prn zeiger.prn", 1,
         "finorak-pdf: zeiger.prn ist die Eingabe selbst; sie bleibt, wie sie ist."},
        {"da.prn /dev/full", 1,
         "finorak-pdf: /dev/full kann nicht geschrieben werden: Der Datenträger ist voll."},
    };
    for (const Case& c : cases) {
        auto run = RunShell(kConverter + " " + c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        // Compares the first line alone; without a line break find gives npos and substr takes the
        // whole text.
        EXPECT_EQ(run.errors.substr(0, run.errors.find('\n')), c.message) << c.arguments;
        EXPECT_FALSE(std::filesystem::exists("a.pdf"));
    }
    EXPECT_TRUE(std::filesystem::is_directory("ordner"));
    EXPECT_EQ(testsupport::ReadFile("da.prn"), "x");
    // Like the link, a device must be written into; a rename would have left a plain file in its
    // place.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    auto help = RunShell(kConverter + " --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("Aufruf: finorak-pdf"), std::string::npos) << help.output;
}

}  // namespace
