// The reports printed into PDF files: a page for each sheet, and files that
// say what they hold.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "pdf/pdf_tools.h"
#include "platform/printer/printer.h"
#include "reports/evaluation_report.h"
#include "reports/report_fixture.h"

namespace {

namespace fs = std::filesystem;

class PdfReport : public reporttest::ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        setenv("FINORAK_LPT1", ("pdf:" + (dir_.path() / "Ausdrucke").string()).c_str(), 1);
        platform::PrinterOpen();
        std::tm local{};
        local.tm_year = 2026 - 1900;
        local.tm_mon = 11;
        local.tm_mday = 31;
        local.tm_hour = 9;
        local.tm_isdst = -1;
        platform::SetPdfJobTime(std::mktime(&local));
        reports::OutputDevice = "LPT1";
        reports::PageLength = 63;
        reports::ReportPeriod = {"01.01.", "31.12.", 101, 1231};
    }
    void TearDown() override {
        platform::SetPdfJobTime(0);
        ReportTest::TearDown();
    }
};

std::vector<std::string> Pages(const std::string& text) {
    std::vector<std::string> pages;
    std::istringstream in(text);
    for (std::string page; std::getline(in, page, '\f');) pages.push_back(page);
    return pages;
}

// The last line of a page that holds a character.
std::string LastLine(const std::string& page) {
    std::string last;
    std::istringstream in(page);
    for (std::string line; std::getline(in, line);)
        if (line.find_first_not_of(' ') != std::string::npos) last = line;
    return last;
}

TEST_F(PdfReport, EachSheetOfALongTableIsOnePageEndingWithItsCarryOver) {
    std::vector<reporttest::TestBooking> bookings;
    for (int n = 1; n <= 130; ++n)
        bookings.push_back({"R-" + std::to_string(n), "E", "01.02.", "1.00", "14", "1", "",
                            "Buchung " + std::to_string(n)});
    UseBookings(bookings);
    Keys("xxxx");
    ASSERT_EQ(Run([] { reports::EvaluationReport(reports::IncomeTable); }), -1);
    ASSERT_EQ(platform::EndPrintJob(), 0);
    const fs::path file =
        dir_.path() / "Ausdrucke" / "FINORAK-2026-12-31-090000-Geld-Einnahmen.pdf";
    ASSERT_TRUE(fs::exists(file));
    // The company, 63 counted lines (58 bookings), the rule and the
    // carry-over on the first sheet, the next bookings below the heading on
    // the second, the rest and the sums on the third: no page of a
    // carry-over alone.
    std::vector<std::string> pages = Pages(pdftest::LayoutText(file.string()));
    ASSERT_EQ(pages.size(), 3u);
    for (int sheet : {0, 1}) {
        EXPECT_EQ(LastLine(pages[sheet]).find("           Übertrag:"), 0u)
            << "page " << sheet + 1 << ":\n"
            << pages[sheet];
    }
    EXPECT_NE(pages[0].find("R-58 "), std::string::npos);
    EXPECT_NE(pages[1].find("R-59 "), std::string::npos);
    EXPECT_NE(pages[2].find("S U M M E :"), std::string::npos);

    auto info = testsupport::RunShell("pdfinfo '" + file.string() + "'");
    EXPECT_NE(info.output.find("Title:           Geld-Einnahmen 01.01.–31.12.1995\n"),
              std::string::npos)
        << info.output;
    EXPECT_NE(info.output.find("Author:          Muster & Söhne\n"), std::string::npos)
        << info.output;
    EXPECT_NE(info.output.find("CreationDate:    Thu Dec 31 09:00:00 2026"), std::string::npos)
        << info.output;
}

}  // namespace
