#include "platform/printer/pdf_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "pdf/pdf_tools.h"
#include "platform/cp437.h"
#include "support/test_support.h"

namespace {

using pdftest::LayoutText;
using pdftest::PageCount;
using pdftest::WritePdf;
using testsupport::RunShell;

const std::string kInit = "\x1b@\x1bM";
const std::string kSheetEnd = "\r\n\r\n\r\n";

// The printed income table of the fixture: its lines in UTF-8.
std::vector<std::string> IncomeTableLines() {
    std::ifstream in(std::string(FINORAK_SOURCE_DIR) + "/tests/pdf/income_table.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_GT(lines.size(), 10u);
    return lines;
}

std::string PrinterBytes(const std::vector<std::string>& lines) {
    std::string bytes = kInit;
    for (const std::string& line : lines) bytes += platform::Utf8ToCp437(line) + "\r\n";
    return bytes + kSheetEnd;
}

class Pdf : public ::testing::Test {
  protected:
    testsupport::TempDir dir;
};

TEST_F(Pdf, AnIncomeTableComesBackLineForLine) {
    auto lines = IncomeTableLines();
    WritePdf(PrinterBytes(lines), "table.pdf");
    // The page's side margin of 8 mm is four columns before the printed ones.
    std::string expected;
    for (const std::string& line : lines) expected += (line.empty() ? "" : "    " + line) + "\n";
    expected += "\f";
    EXPECT_EQ(LayoutText("table.pdf"), expected);
    EXPECT_EQ(PageCount("table.pdf"), 1);
    // A4 portrait, the font embedded as a subset with its map back to the
    // characters, and nothing any reader finds fault with.
    auto info = RunShell("pdfinfo table.pdf");
    EXPECT_NE(info.output.find("595.276 x 841.89 pts (A4)"), std::string::npos) << info.output;
    auto fonts = RunShell("pdffonts table.pdf");
    EXPECT_NE(fonts.output.find("+DejaVuSansMono "), std::string::npos) << fonts.output;
    EXPECT_NE(fonts.output.find("yes yes yes"), std::string::npos) << fonts.output;
    EXPECT_EQ(fonts.output.find("Bold"), std::string::npos) << fonts.output;
    for (const char* tool : {"pdftotext table.pdf -", "pdffonts table.pdf", "pdfinfo table.pdf",
                             "qpdf --check table.pdf"}) {
        auto run = RunShell(tool);
        EXPECT_EQ(run.status, 0) << tool;
        EXPECT_EQ(run.errors, "") << tool;
    }
}

TEST_F(Pdf, PagesFollowFormFeedsAndFullSheets) {
    std::string bytes = kInit + "erste\f\f" + "zweite\r\n";
    for (int i = 0; i < 70; ++i) bytes += "Zeile " + std::to_string(i) + "\r\n";
    WritePdf(bytes, "pages.pdf");
    EXPECT_EQ(PageCount("pages.pdf"), 3);
    std::string text = LayoutText("pages.pdf");
    // Line 66 of the second sheet (Zeile 64) starts the third.
    EXPECT_NE(text.find("Zeile 64\n\f"), std::string::npos) << text;
    EXPECT_NE(text.find("\f    Zeile 65\n"), std::string::npos) << text;
}

TEST_F(Pdf, BoldAndItalicUseTheirFaces) {
    WritePdf(
        "normal \x1b"
        "Efett\x1b"
        "F \x1b"
        "4kursiv \x1b"
        "Ebeides",
        "faces.pdf");
    auto fonts = RunShell("pdffonts faces.pdf");
    for (const char* face : {"+DejaVuSansMono ", "+DejaVuSansMono-Bold ",
                             "+DejaVuSansMono-Oblique ", "+DejaVuSansMono-BoldOblique "})
        EXPECT_NE(fonts.output.find(face), std::string::npos) << face << "\n" << fonts.output;
    auto text = RunShell("pdftotext -layout faces.pdf -");
    EXPECT_EQ(text.output, "normal fett kursiv beides\n\f");
}

// Dark pixels in a column band of the rendered page.
int DarkRows(const pdftest::Image& image, int top, int bottom) {
    int dark = 0;
    for (int y = top; y < bottom; ++y) {
        bool any = false;
        for (int x = 0; x < image.width && !any; ++x) any = image.Dark(x, y);
        dark += any;
    }
    return dark;
}

TEST_F(Pdf, UnderlinesAreDrawnAndVerticalRulesJoin) {
    // Three lines of a vertical rule, then a line of plain and one of
    // underlined capitals (no descenders, so only the underline reaches
    // below the baseline).
    std::string rules = platform::Utf8ToCp437("│\r\n║\r\n┼\r\n");
    WritePdf(rules + "SUMME\r\n\r\n\x1b-1SUMME\x1b-0\r\n", "lines.pdf");
    auto image = pdftest::Render("lines.pdf", 150);
    ASSERT_GT(image.width, 0);
    // At 150 dpi a line is 25 pixel rows (1/6 inch), scaled by 0.9547.
    const double row = 150.0 / 6 * 0.9547;
    int top = 0;
    while (top < image.height && DarkRows(image, top, top + 1) == 0) ++top;
    // Every row of the three rule lines is dark: no gap between lines.
    int ruleRows = static_cast<int>(3 * row) - 2;
    EXPECT_EQ(DarkRows(image, top, top + ruleRows), ruleRows);
    // The plain word leaves a gap under its baseline, the underlined one not.
    auto gapUnder = [&](int line) {
        int cellTop = top + static_cast<int>(line * row);
        int below = cellTop + static_cast<int>(row * 0.84);
        return DarkRows(image, below, cellTop + static_cast<int>(row));
    };
    EXPECT_EQ(gapUnder(3), 0);
    EXPECT_GT(gapUnder(5), 0);
}

TEST_F(Pdf, RandomBytesGiveAValidPdf) {
    std::mt19937 random(4711);
    for (int round = 0; round < 3; ++round) {
        std::string bytes(30000, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        std::string name = "random" + std::to_string(round) + ".pdf";
        WritePdf(bytes, name);
        auto info = RunShell("pdfinfo " + name);
        EXPECT_EQ(info.status, 0) << info.errors;
        EXPECT_GT(PageCount(name), 0);
    }
}

}  // namespace
