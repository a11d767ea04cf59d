/*
 * Turns printer bytes into a PDF by calling the conversion directly, then reads finished files
 * back through the poppler command line tools. WritePdf leaves its input beside the PDF as
 * path.prn. The readers each start one shell command on a path, and Render also leaves its page
 * image in the current folder.
 */
#include "pdf/pdf_tools.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>

#include "platform/printer/pdf_conversion.h"
#include "support/test_support.h"

namespace pdftest {

void WritePdf(const std::string& bytes, const std::string& path) {
    testsupport::WriteFile(path + ".prn", bytes);
    platform::Conversion result = platform::ConvertPrinterFile(path + ".prn", path);
    // A failed ASSERT returns from this function only; the calling test runs on.
    ASSERT_EQ(result.fault, platform::ConversionFault::None) << result.code;
}

std::string LayoutText(const std::string& path) {
    // 12 cpi on the scaled sheet: 6 points times 0.9547.
    testsupport::ShellRun run =
        testsupport::RunShell("pdftotext -layout -fixed 5.728 '" + path + "' -");
    EXPECT_EQ(run.status, 0) << run.errors;
    return run.output;
}

int PageCount(const std::string& path) {
    testsupport::ShellRun run = testsupport::RunShell("pdfinfo '" + path + "'");
    if (run.status != 0) return -1;
    std::istringstream lines(run.output);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
    return -1;
}

Image Render(const std::string& path, int dpi) {
    Image image;
    testsupport::ShellRun run = testsupport::RunShell("pdftoppm -gray -r " + std::to_string(dpi) +
                                                      " -f 1 -l 1 '" + path + "' page");
    EXPECT_EQ(run.status, 0) << run.errors;
    // page-1.pgm (or page-01.pgm …, by the page count): binary PGM.
    std::string pgm = testsupport::ReadFile("page-1.pgm");
    std::istringstream header(pgm);
    std::string magic;
    int maxValue = 0;
    header >> magic >> image.width >> image.height >> maxValue;
    // Skips the single whitespace byte after the maximum value. For "P5\n4 2\n255\n" the pixels
    // then start at offset 11.
    header.get();
    std::size_t at = static_cast<std::size_t>(header.tellg());
    EXPECT_EQ(magic, "P5");
    // A wrong or short file gives an empty image of width 0, which callers can test before using
    // Dark.
    if (magic != "P5" || pgm.size() < at + std::size_t(image.width) * image.height) return {};
    image.pixels.assign(pgm.begin() + at,
                        pgm.begin() + at + std::size_t(image.width) * image.height);
    return image;
}

}  // namespace pdftest
