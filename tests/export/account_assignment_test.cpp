/*
 * Checks how an account assignment file is read: the values its keywords set, the message a
 * mistake gives, and when the file may be absent. The fixture writes a text to its temporary
 * folder and reads it back by bare file name, so the current directory has to be that folder. A
 * last test, without the fixture, covers how the year and the file together decide the currency of
 * the books.
 */
#include "export/account_assignment.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace {

class AssignmentFile : public ::testing::Test {
  protected:
    bool Read(const std::string& text, bool required = true) {
        testsupport::WriteFile(dir.path() / "FINORAK.KTO", text);
        return exports::ReadAccountAssignment("FINORAK.KTO", required, assignment, message);
    }
    testsupport::TempDir dir;
    exports::AccountAssignment assignment;
    std::string message;
};

// Keywords and values are accepted in either case: "skr03" is stored as "SKR03", "eur" as "EUR",
// and "Konto" counts as "konto". Text after # is ignored.
TEST_F(AssignmentFile, EveryKeywordOfTheExample) {
    ASSERT_TRUE(
        Read("KONTENRAHMEN skr03   # oder SKR04\n"
             "berater 1001\nmandant 1\nkontolaenge 4\nwaehrung eur\n"
             "konto 1 8400 euer 15\nkonto 61 3400\nkonto 62\nKonto 63 euer 30\n"
             "geldkonto 1 1000\ngeldkonto 2 1200\ngeldkonto 3\n"
             "transit 1360\nschluessel 16 5\nschluessel 7,5 4 6\n"))
        << message;
    EXPECT_EQ(assignment.chart, "SKR03");
    EXPECT_EQ(assignment.adviser, 1001);
    EXPECT_EQ(assignment.client, 1);
    EXPECT_EQ(assignment.accountLength, 4);
    EXPECT_EQ(assignment.currency, "EUR");
    // Account 62 has neither number nor line and leaves no entry; 63 has only a line and so
    // appears in euerLines alone.
    EXPECT_EQ(assignment.accounts, (std::map<int, std::string>{{1, "8400"}, {61, "3400"}}));
    EXPECT_EQ(assignment.euerLines, (std::map<int, int>{{1, 15}, {63, 30}}));
    EXPECT_EQ(assignment.moneyAccounts, (std::map<int, std::string>{{1, "1000"}, {2, "1200"}}));
    EXPECT_EQ(assignment.transit, "1360");
    // Rates are kept in hundredths of a percent, so 16 becomes 1600 and 7,5 becomes 750. A single
    // key fills both places, {5, 5}; two keys are kept apart, {4, 6}.
    EXPECT_EQ(assignment.taxKeys,
              (std::map<std::int32_t, exports::TaxKeys>{{1600, {5, 5}}, {750, {4, 6}}}));
}

TEST_F(AssignmentFile, AMistakeIsNamedWithItsLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"kontenrahmen SKR05", "Zeile 1: kontenrahmen erwartet SKR03 oder SKR04"},
        {"# Kopf\n\nberater 12", "Zeile 3: berater erwartet eine Zahl von 1001 bis 9999999"},
        {"mandant 0", "Zeile 1: mandant erwartet eine Zahl von 1 bis 99999"},
        {"kontolaenge 9", "Zeile 1: kontolaenge erwartet eine Zahl von 4 bis 8"},
        {"waehrung USD", "Zeile 1: waehrung erwartet DM oder EUR"},
        {"konto 121 8400", "Zeile 1: konto erwartet eine Kontonummer der Stammdaten von 1 bis 120"},
        {"konto 1 84000",
         "Zeile 1: \"84000\" ist keine Kontonummer (Ziffern, höchstens 4 Stellen, siehe "
         "kontolaenge)"},
        {"konto 1 8400\nkonto 1 8401", "Zeile 2: Konto 1 ist schon zugeordnet"},
        {"konto 1 8400 euer", "Zeile 1: konto erwartet: konto N [NUMMER] [euer ZEILE]"},
        {"geldkonto 9 1000", "Zeile 1: geldkonto erwartet: geldkonto N [NUMMER] mit N von 1 bis 8"},
        {"transit 13a0",
         "Zeile 1: \"13a0\" ist keine Kontonummer (Ziffern, höchstens 4 Stellen, siehe "
         "kontolaenge)"},
        {"schluessel 16",
         "Zeile 1: schluessel erwartet: schluessel SATZ KENNZIFFER [KENNZIFFER-VORSTEUER] (etwa "
         "schluessel 16 5)"},
        {"steuer 16", "Zeile 1: unbekanntes Schlüsselwort \"steuer\""},
        {"konto \"1 8400", "Zeile 1: Anführungszeichen nicht geschlossen"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Read(c.text)) << c.text;
        EXPECT_EQ(message, std::string("FINORAK.KTO: ") + c.message) << c.text;
    }
}

// Without the file an optional read succeeds and leaves found false, while a required read fails
// with the file's name in the message.
TEST_F(AssignmentFile, AMissingFileIsRefusedOnlyWhereItIsNeeded) {
    EXPECT_TRUE(exports::ReadAccountAssignment("FEHLT.KTO", false, assignment, message));
    EXPECT_FALSE(assignment.found);
    EXPECT_FALSE(exports::ReadAccountAssignment("FEHLT.KTO", true, assignment, message));
    EXPECT_NE(message.find("FEHLT.KTO: nicht gefunden"), std::string::npos) << message;
}

// 2001 and 2002 are the two sides of the change. A currency in the file wins in both directions:
// DM in 2002, EUR in 1999.
TEST(BooksCurrency, DmUpTo2001EurFrom2002UnlessTheFileSays) {
    exports::AccountAssignment none, dm, eur;
    dm.currency = "DM";
    eur.currency = "EUR";
    EXPECT_EQ(exports::BooksCurrency(1995, none), "DM");
    EXPECT_EQ(exports::BooksCurrency(2001, none), "DM");
    EXPECT_EQ(exports::BooksCurrency(2002, none), "EUR");
    EXPECT_EQ(exports::BooksCurrency(2002, dm), "DM");
    EXPECT_EQ(exports::BooksCurrency(1999, eur), "EUR");
}

}  // namespace
