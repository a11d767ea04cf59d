/*
 * Feeds key scripts to the master data pages and compares screen rows, colour attributes and the
 * fields of the record in memory with expected values. Each test starts from the fixture's record,
 * calls Run with a page function and then reads the screen or store::MasterField. An empty script
 * stops the page at its first wait for a key, so that its layout can be looked at. A script that
 * edits also leaves the page, and where that changed the record, a closing "n" declines the
 * question about saving, so the edits stay in memory.
 */
#include <gtest/gtest.h>

#include <string>

#include "master_fixture.h"
#include "masterdata/account_list.h"
#include "masterdata/general_master_data.h"
#include "masterdata/master_page.h"
#include "masterdata/money_accounts.h"
#include "masterdata/standard_texts.h"
#include "platform/terminal/video.h"
#include "store/data_state.h"
#include "support/golden.h"

namespace {

using mdtest::Framed;
using testsupport::AttrAt;
using testsupport::Row;

// Run's result when the script is used up and a key is still wanted. A page that returns by itself
// gives -1, so a test can tell a page left from one still open.
constexpr int kWaitingForKeys = 250;

using MasterPage = mdtest::MasterDataTest;

// Screen row of a field row in the body window, screen column of a body column.
constexpr int ScreenRow(int row) { return 7 + row; }
// The left side frame takes the first screen column, so body column 3 is screen column 4. Framed
// counts by body columns and needs no conversion.
constexpr int ScreenColumn(int column) { return 1 + column; }

TEST_F(MasterPage, AccountPageShowsHeaderAndTwoColumns) {
    // The second argument is the number before the page's first account: 90 starts the page at
    // account 91, 0 at account 1.
    EXPECT_EQ(Run("", [] { masterdata::EditAccountList("Ausgabekonten 91..120", 90); }),
              kWaitingForKeys);
    testsupport::ExpectScreen("expense_accounts_91");
}

TEST_F(MasterPage, FirstAccountPageLabels) {
    EXPECT_EQ(Run("", [] { masterdata::EditAccountList("Einnahmekonten  1..30", 0); }),
              kWaitingForKeys);
    EXPECT_EQ(Row(3), Framed({{1, "Einnahmekonten  1..30"}}));
    // Accounts run down the left column and go on in the right one 15 higher, so row 7 holds
    // accounts 7 and 7 + 15 = 22.
    EXPECT_EQ(Row(ScreenRow(7)), Framed({{3, "Konto 7:"}, {14, "Zinsen"}, {42, "Konto 22:"}}));
    EXPECT_EQ(Row(ScreenRow(15)), Framed({{3, "Konto 15:"}, {42, "Konto 30:"}}));
}

TEST_F(MasterPage, AccountNamesAreTrimmedAndOnlyRealEditsCount) {
    struct Case {
        const char* keys;  // on the page of accounts 91..120; field 1 is account 91 "Miete"
        const char* name91;
        bool changed;
    };
    // Ctrl-B empties the field before the new text. The first case types the old name with blanks
    // around it, which trimming turns back into "Miete", so nothing counts as changed.
    const Case cases[] = {
        {"{Ctrl-B}  Miete {Esc}", "Miete", false},
        {"{Ctrl-B}   {Tab}", "", true},
        {"{Ctrl-B} Pacht  {PgDn}", "Pacht", true},
        {"{Down}Telefon{PgUp}", "Miete", true},  // account 92
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Edits of the case before are still in memory and the flag may be set, so both go back to
        // the start for each case.
        std::memcpy(record.bytes, fixture.data(), fixture.size());
        masterdata::MasterDataChanged = false;
        // Declining keeps the edit in memory; without a change no key is read.
        EXPECT_EQ(Run(std::string(c.keys) + "n",
                      [] { masterdata::EditAccountList("Ausgabekonten 91..120", 90); }),
                  -1);
        // The -1 above also shows that Tab, PgDn and PgUp leave the page as Esc does. Otherwise
        // the "n" would be typed into a field and the script would run out.
        EXPECT_EQ(store::MasterField(store::AccountName(91)), c.name91);
        EXPECT_EQ(masterdata::MasterDataChanged, c.changed);
        // Accounts 120 and 90 are the last on the page and the one just before it; a page shifted
        // by one account would disturb them.
        EXPECT_EQ(store::MasterField(store::AccountName(120)), "Porto");
        EXPECT_EQ(store::MasterField(store::AccountName(90)), "");
    }
    // Holds the edit of the last case, as no reset follows it. A new case must go before that one,
    // or this check fails.
    EXPECT_EQ(store::MasterField(store::AccountName(92)), "Telefon");
}

TEST_F(MasterPage, GeneralPageLayout) {
    EXPECT_EQ(Run("", masterdata::EditGeneralMasterData), kWaitingForKeys);
    EXPECT_EQ(Row(3), Framed({{1, "Allgemeine S T A M M D A T E N  ändern"}}));
    EXPECT_EQ(Row(ScreenRow(2)),
              Framed({{3, "Firmenname (als Überschrift für gedruckte Auswertungen) ? "}}));
    EXPECT_EQ(Row(ScreenRow(3)), Framed({{3, "Firma Muster"}}));
    EXPECT_EQ(Row(ScreenRow(5)),
              Framed({{3, "Voller MWSt.-Satz [%] für Einnahmen ? "}, {42, "14"}}));
    EXPECT_EQ(Row(ScreenRow(7)),
              Framed({{3, "Ermäßigter MWSt.-Satz [%] für Einnahmen ? "}, {46, "7"}}));
    EXPECT_EQ(Row(ScreenRow(9)),
              Framed({{3, "Steuerzeichen für die Druckerinitialisierung, z.B. 27/64/27/77 ? "}}));
    EXPECT_EQ(Row(ScreenRow(10)), Framed({{3, "27/64/27/77"}}));
    EXPECT_EQ(Row(ScreenRow(12)), Framed({{3, "Bezeichnung des Transferkontos (Konto 0) ? "},
                                          {47, "Neutrales Konto"}}));
    // Input widths: 75, 5, 5, 75, 25.
    const int fields[][3] = {{3, 3, 77}, {42, 5, 46}, {46, 7, 50}, {3, 10, 77}, {47, 12, 71}};
    // Looks at both ends of each input and at the columns just outside. The width is last - first
    // + 1, so columns 42 to 46 make 5.
    for (const auto& [first, row, last] : fields) {
        SCOPED_TRACE(row);
        EXPECT_EQ(AttrAt(ScreenColumn(first - 1), ScreenRow(row)), 14);
        EXPECT_EQ(AttrAt(ScreenColumn(first), ScreenRow(row)), 0x70);
        EXPECT_EQ(AttrAt(ScreenColumn(last), ScreenRow(row)), 0x70);
        EXPECT_EQ(AttrAt(ScreenColumn(last + 1), ScreenRow(row)), 14);
    }
}

TEST_F(MasterPage, GeneralPageStoresTrimmedFields) {
    const std::string name25 = "Gegenbuchung Geldtransfer";
    ASSERT_EQ(name25.size(), 25u);
    // The two Down keys pass over the full rate, which must stay "14". The reduced rate is typed
    // as " 7,5 " and stored as "7.5": blanks go and the comma becomes a point.
    EXPECT_EQ(Run("{Ctrl-B}  Firma Muster   {Down}{Down}{Ctrl-B} 7,5 {Down}{Ctrl-B}27/15"
                  "{Down}{Ctrl-B}" +
                      name25 + "{Esc}n",
                  masterdata::EditGeneralMasterData),
              -1);
    EXPECT_EQ(store::MasterField(store::kCompanyName), "Firma Muster");
    EXPECT_EQ(store::MasterField(store::kFullVatRate), "14");
    EXPECT_EQ(store::MasterField(store::kReducedVatRate), "7.5");
    EXPECT_EQ(store::MasterField(store::kPrinterCodes), "27/15");
    EXPECT_EQ(store::MasterField(store::AccountName(0)), name25);
    EXPECT_TRUE(masterdata::MasterDataChanged);
}

TEST_F(MasterPage, BlanksAroundTheCompanyNameAreNoChange) {
    // The account name is typed without Ctrl-B. With its leading blank it is one character longer
    // than the stored one and covers it fully. The script has no answer for a question, so -1 also
    // means that none was asked.
    EXPECT_EQ(Run("{Ctrl-B}   Firma Muster {Down}{Down}{Down}{Down} Neutrales Konto{Esc}",
                  masterdata::EditGeneralMasterData),
              -1);
    EXPECT_FALSE(masterdata::MasterDataChanged);
    EXPECT_EQ(store::MasterField(store::kCompanyName), "Firma Muster");
    EXPECT_EQ(store::MasterField(store::AccountName(0)), "Neutrales Konto");
}

TEST_F(MasterPage, MoneyAccountPage) {
    EXPECT_EQ(Run("", masterdata::EditMoneyAccounts), kWaitingForKeys);
    EXPECT_EQ(Row(3), Framed({{1, "G e l d b e s t a n d k o n t e n"}}));
    EXPECT_EQ(Row(ScreenRow(1)), Framed({{3, "Bezeichnung des 1. Kontos ? "}, {48, "Kasse"}}));
    EXPECT_EQ(Row(ScreenRow(2)),
              Framed({{3, "Stand des 1. Kontos am Jahresanfang [DM] ? "}, {48, "100.00"}}));
    // Each account takes two rows, the name of account n on row 2n - 1 and its balance on row 2n,
    // so the eighth balance is on row 16.
    EXPECT_EQ(Row(ScreenRow(16)), Framed({{3, "Stand des 8. Kontos am Jahresanfang [DM] ? "}}));
    EXPECT_EQ(AttrAt(ScreenColumn(77), ScreenRow(15)), 0x70);  // names 30 wide
    EXPECT_EQ(AttrAt(ScreenColumn(57), ScreenRow(16)), 0x70);  // balances 10 wide
    EXPECT_EQ(AttrAt(ScreenColumn(58), ScreenRow(16)), 14);
}

TEST_F(MasterPage, MoneyAccountNamesAreCutBeforeTrimming) {
    const std::string name30 = "Girokonto Sparkasse Musterstad";
    const std::string blanked = "  Sparbuch Volksbank Musterdorf";  // 2 blanks, 28 characters
    ASSERT_EQ(name30.size(), 30u);
    EXPECT_EQ(Run("{Ctrl-B}" + name30 + "{Down}{Ctrl-B}1.500,50{Down}{Ctrl-B}" + blanked +
                      "{Down}1500.50{Esc}n",
                  masterdata::EditMoneyAccounts),
              -1);
    EXPECT_EQ(store::MasterField(store::MoneyAccountName(1)), name30.substr(0, 25));
    EXPECT_EQ(store::MasterField(store::MoneyAccountBalance(1)), "1.500.50");
    // The cut to 25 characters counts the two leading blanks, and trimming then leaves 23.
    // Trimming first would have kept 25 characters of text.
    EXPECT_EQ(store::MasterField(store::MoneyAccountName(2)), blanked.substr(2, 23));
    EXPECT_EQ(store::MasterField(store::MoneyAccountBalance(2)), "1500.50");
    EXPECT_TRUE(masterdata::MasterDataChanged);
}

TEST_F(MasterPage, StandardTextPage) {
    EXPECT_EQ(Run("", masterdata::EditStandardTexts), kWaitingForKeys);
    EXPECT_EQ(Row(3), Framed({{1, "B U C H U N G S T E X T E"}}));
    EXPECT_EQ(Row(ScreenRow(1)),
              Framed({{3, "Text  1:"}, {14, "Büromaterial"}, {42, "Text  16:"}}));
    EXPECT_EQ(Row(ScreenRow(15)), Framed({{3, "Text  15:"}, {42, "Text  30:"}}));
}

TEST_F(MasterPage, StandardTextsEditedAndLongTextKept) {
    // A text of 28 characters is wider than the page's input; untouched, it stays whole.
    const std::string long28 = "Reisekosten laut Abrechnung.";
    ASSERT_EQ(long28.size(), 28u);
    store::SetMasterField(store::StandardText(2), long28);
    // Edited, it becomes what the page shows: 25 characters, the last one overtyped.
    store::SetMasterField(store::StandardText(3), long28);
    // End and X overtype the 25th character of text 3. From there three Up keys pass texts 2 and 1
    // and wrap round to text 30, which gets "Bank".
    EXPECT_EQ(Run("{Ctrl-B} Porto{Down}{Down}{End}X{Up}{Up}{Up}{Ctrl-B}Bank{Esc}n",
                  masterdata::EditStandardTexts),
              -1);
    EXPECT_EQ(store::MasterField(store::StandardText(1)), "Porto");
    EXPECT_EQ(store::MasterField(store::StandardText(2)), long28);
    EXPECT_EQ(store::MasterField(store::StandardText(3)), long28.substr(0, 24) + "X");
    EXPECT_EQ(store::MasterField(store::StandardText(30)), "Bank");
    EXPECT_TRUE(masterdata::MasterDataChanged);
}

}  // namespace
