/*
 * Runs the help screens in a fresh program with scripted keys: without a key a screen stays open
 * and is compared with its stored picture, and with one key it must close its window and leave the
 * screen's first row empty.
 */
#include "utilities/help_screens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/terminal/script_backend.h"
#include "support/fresh_program.h"
#include "support/golden.h"
#include "support/test_support.h"
#include "ui/windows.h"

namespace {

using testsupport::Row;

// Every help screen fills the whole screen with its window and text.
TEST(HelpScreens, FillTheWholeScreenWithTheirTexts) {
    const struct {
        const char* golden;
        // Holds plain functions as well as the lambdas that fix the handbook's page number.
        std::function<void()> show;
    } cases[] = {
        {"program_info", utilities::ShowProgramInfo},
        {"operating_hints", utilities::ShowOperatingHints},
        {"handbook", [] { utilities::ShowHandbookScreen(0); }},
        {"handbook_founders", [] { utilities::ShowHandbookScreen(1); }},
        {"handbook_business", [] { utilities::ShowHandbookScreen(2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        testsupport::StartFreshProgram();
        // This status shows that the screen was still waiting for a key, so its window is open for
        // the comparison.
        EXPECT_EQ(testsupport::RunUntilEnd(c.show), platform::kScriptExhaustedStatus);
        testsupport::ExpectScreen(c.golden);
    }
}

TEST(HelpScreens, AnyKeyClosesTheWindow) {
    for (auto show : {utilities::ShowProgramInfo, utilities::ShowOperatingHints}) {
        testsupport::StartFreshProgram("{Down}");
        EXPECT_EQ(testsupport::RunUntilEnd(show), -1);
        EXPECT_EQ(ui::WindowStack.level, 0);
        EXPECT_EQ(Row(1), "");
    }
}

}  // namespace
