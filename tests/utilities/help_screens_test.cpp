#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/script_backend.h"
#include "support/test_support.h"
#include "ui/windows.h"
#include "utilities/documentation.h"

namespace {

using testsupport::Row;

std::string Repeat(const char* s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The full-screen window's title row, with the title centred as the window draws it.
std::string TitleRow(const std::string& title, int length) {
    int start = 1 + 40 - (length + 1) / 2;
    return "╔" + Repeat("═", start - 2) + title + Repeat("═", 80 - start - length) + "╗";
}

TEST(HelpScreens, FillTheWholeScreenWithTheirTexts) {
    struct Case {
        std::function<void()> show;
        std::string title;
        int titleLength;
        int row;           // a line of the text...
        std::string text;  // ...and how it begins
        int lastRow;       // the last line of the screen
        std::string last;
    } cases[] = {
        {utilities::ShowProgramInfo, " FINORAK-Programminfo ", 22, 6,
         " Einkommenssteuergesetz §4(3) sowie der Abgabenordnung.", 22,
         " Nähere Informationen finden Sie im ausdruckbaren Handbuch."},
        {utilities::ShowOperatingHints, " Bedienungshinweise ", 20, 3, " Hinweise zu Stammdaten:",
         23, " - Buchungen ggf. vor dem Aufrufen der Funktion sortieren!"},
        {[] { utilities::ShowHandbookScreen(0); }, " FINORAK-Handbuch ", 18, 3,
         " Im FINORAK-Handbuch können Sie nachlesen, wie", 18,
         " Wollen Sie den Ausdruck jetzt starten (J/N)? "},
        {[] { utilities::ShowHandbookScreen(1); }, " Handbuch für Existenzgründer ", 30, 7,
         " Sie können die Textdatei VWL.TXT nun über einen", 14,
         " Wollen Sie den Ausdruck jetzt starten (J/N)? "},
        {[] { utilities::ShowHandbookScreen(2); }, " Handbuch: BWL_Grundwissen ", 27, 15,
         " Sollten dabei Probleme auftreten, so können Sie die Datei BWL.TXT", 19,
         " Wollen Sie den Ausdruck jetzt starten (J/N)? "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        testsupport::UseKeys("");
        ui::InitScreen();
        EXPECT_EQ(testsupport::RunUntilEnd(c.show), platform::kScriptExhaustedStatus);
        EXPECT_EQ(Row(1), TitleRow(c.title, c.titleLength));
        EXPECT_EQ(testsupport::AttrAt(42, 1), 0x70);
        EXPECT_EQ(testsupport::AttrAt(1, 1), 1);
        EXPECT_EQ(testsupport::AttrAt(3, 3), 10);
        EXPECT_EQ(Row(2), "║" + std::string(78, ' ') + "║");
        EXPECT_EQ(Row(c.row).rfind("║" + c.text, 0), 0u) << Row(c.row);
        EXPECT_EQ(Row(c.lastRow).rfind("║" + c.last, 0), 0u) << Row(c.lastRow);
        for (int row = c.lastRow + 1; row <= 24; ++row)
            EXPECT_EQ(Row(row), "║" + std::string(78, ' ') + "║");
        EXPECT_EQ(Row(25), "╚" + Repeat("═", 78) + "╝");
        // A German letter left in UTF-8 shows as a lead byte such as 0xC3 "├".
        for (int row = 1; row <= 25; ++row)
            EXPECT_EQ(Row(row).find("├"), std::string::npos) << Row(row);
    }
}

TEST(HelpScreens, AnyKeyClosesTheWindow) {
    for (auto show : {utilities::ShowProgramInfo, utilities::ShowOperatingHints}) {
        testsupport::UseKeys("{Down}");
        ui::InitScreen();
        EXPECT_EQ(testsupport::RunUntilEnd(show), -1);
        EXPECT_EQ(ui::WindowStack.level, 0);
        EXPECT_EQ(Row(1), "");
    }
}

}  // namespace
