/*
 * Pins down how settings text becomes numbered lines of words, and which messages a reader of such
 * a file gets. The first cases split text held in memory; the last one goes through real files in
 * a temporary folder and expects the splitter's message behind the file name.
 */
#include "store/setting_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

using Words = std::vector<std::string>;

TEST(SettingLines, WordsQuotesAndCommentsByLine) {
    std::vector<store::SettingLine> lines;
    std::string message;
    ASSERT_TRUE(
        store::SplitSettingLines("# Kopf\r\n"
                                 "\n"
                                 "konto 1 8400 # Erlöse\r\n"
                                 "  regel \"Miete Mai\" \"#1\"\n"
                                 "text \"er sagte \"\"ja\"\"\" \"\"\n"
                                 "ende",
                                 lines, message));
    // Six source lines give four entries: the comment line and the empty line yield none but still
    // count, so the first entry has number 3.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[0].words, (Words{"konto", "1", "8400"}));
    EXPECT_EQ(lines[1].number, 4);
    EXPECT_EQ(lines[1].words, (Words{"regel", "Miete Mai", "#1"}));
    // Inside quotes a doubled quote stands for one quote character, while a pair with nothing
    // between it is an empty word.
    EXPECT_EQ(lines[2].words, (Words{"text", "er sagte \"ja\"", ""}));
    EXPECT_EQ(lines[3].number, 6);
    EXPECT_EQ(lines[3].words, (Words{"ende"}));
}

TEST(SettingLines, AnOpenQuoteIsNamedWithItsLine) {
    std::vector<store::SettingLine> lines;
    std::string message;
    EXPECT_FALSE(store::SplitSettingLines("a 1\nb \"offen\n", lines, message));
    EXPECT_EQ(message, "Zeile 2: Anführungszeichen nicht geschlossen");
}

TEST(SettingLines, KeywordsWithoutRegardToCase) {
    EXPECT_TRUE(store::IsKeyword("KontoLaenge", "kontolaenge"));
    EXPECT_FALSE(store::IsKeyword("konto", "kontolaenge"));
    // Same length, last letter different: a comparison by length or prefix alone would pass the
    // two checks above.
    EXPECT_FALSE(store::IsKeyword("kontx", "konto"));
}

TEST(SettingLines, AFileMissingOrRead) {
    testsupport::TempDir dir;
    std::vector<store::SettingLine> lines;
    std::string message;
    bool found = true;
    // The second argument says whether the file is required: absence is a success with found
    // false, or a failure ending in the given hint.
    EXPECT_TRUE(store::ReadSettingFile("FEHLT.TXT", false, "", lines, found, message));
    EXPECT_FALSE(found);
    EXPECT_FALSE(store::ReadSettingFile("FEHLT.TXT", true, " (Hinweis)", lines, found, message));
    EXPECT_EQ(message, "FEHLT.TXT: nicht gefunden (Hinweis)");
    testsupport::WriteFile(dir.path() / "EINS.TXT", "wert \"a b\"\n");
    EXPECT_TRUE(store::ReadSettingFile("EINS.TXT", true, "", lines, found, message));
    EXPECT_TRUE(found);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].words, (Words{"wert", "a b"}));
    testsupport::WriteFile(dir.path() / "ZWEI.TXT", "\"x\n");
    // Being optional excuses only a missing file, not a malformed one.
    EXPECT_FALSE(store::ReadSettingFile("ZWEI.TXT", false, "", lines, found, message));
    EXPECT_EQ(message, "ZWEI.TXT: Zeile 1: Anführungszeichen nicht geschlossen");
}

}  // namespace
