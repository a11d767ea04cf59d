// The rules file and the booking each entry becomes.
#include <gtest/gtest.h>

#include "import/entry_booking.h"
#include "import/import_fixture.h"
#include "import/nearest_cp437.h"
#include "import/statement_amounts.h"
#include "store/records.h"
#include "support/test_support.h"

namespace {

using importtest::RulesFault;
using importtest::RulesOf;
using importtest::Statement;
using testsupport::Cp;

TEST(NearestCp437, CharactersTheCodePageLacksBecomeTheirNearest) {
    struct Case {
        const char* utf8;
        const char* expected;  // UTF-8 of the code page 437 result
    } cases[] = {
        {"Miete 500 €", "Miete 500 EUR"},
        {"„Projekt“ ‚x‘ «y»", "\"Projekt\" 'x' «y»"},
        {"Jürgen Größer, Ölmühle", "Jürgen Größer, Ölmühle"},
        {"Café Šimek, Łódź, Øre, Œuvre", "Café Simek, Lódz, Ore, OEuvre"},
        {"A–B—C … •", "A-B-C ... *"},
        {"§ 13b UStG", "Par. 13b UStG"},
        {"Zeile\r\nzwei\tdrei", "Zeile  zwei drei"},
        {"weich\xC2\xAD"
         "trennen\xE2\x80\x8B",
         "weichtrennen"},
        {"kaputt \xC3 \xFF", "kaputt ? ?"},
        {"日本", "??"},
    };
    for (const Case& c : cases) EXPECT_EQ(import::NearestCp437(c.utf8), Cp(c.expected)) << c.utf8;
}

TEST(NearestCp437, NeverYieldsAControlByte) {
    std::string all;
    for (char32_t cp = 0; cp < 0x3000; ++cp) platform::AppendUtf8(all, cp);
    for (char c : import::NearestCp437(all)) {
        auto b = static_cast<unsigned char>(c);
        ASSERT_TRUE(b >= 0x20 && b != 0x7F) << static_cast<int>(b);
    }
}

TEST(StatementAmounts, CentsOfTheBanksTexts) {
    struct Case {
        const char* text;
        char decimal, grouping;
        bool reads;
        std::int64_t cents;
    } cases[] = {
        {"1234.56", '.', 0, true, 123456},
        {"-12,5", ',', '.', true, -1250},
        {"1.234,56", ',', '.', true, 123456},
        {" +7 ", ',', '.', true, 700},
        {"1,254.49", '.', ',', true, 125449},
        {"0.10000", '.', 0, true, 10},
        {"0.001", '.', 0, false, 0},
        {"12a", ',', '.', false, 0},
        {"", ',', '.', false, 0},
        {"-", ',', '.', false, 0},
        {"1,2,3", ',', '.', false, 0},
        {"99999999999999", '.', 0, false, 0},
    };
    for (const Case& c : cases) {
        std::int64_t cents = -1;
        EXPECT_EQ(import::ParseCents(c.text, c.decimal, c.grouping, cents), c.reads) << c.text;
        if (c.reads) {
            EXPECT_EQ(cents, c.cents) << c.text;
        }
    }
    EXPECT_EQ(import::GrossText(123456), "1234.56");
    EXPECT_EQ(import::GrossText(-5), "0.05");
    EXPECT_EQ(import::AmountInWords(-123456789), "-1.234.567,89");
}

TEST(ImportRules, TheSharedExampleReads) {
    auto rules = RulesOf(Statement("sparkasse.reg"));
    EXPECT_TRUE(rules.csv.given);
    EXPECT_EQ(rules.csv.separator, ';');
    EXPECT_EQ(rules.csv.charset, import::CsvCharset::Windows1252);
    EXPECT_EQ(rules.csv.dateFormat, import::CsvDateFormat::DayMonthShortYear);
    EXPECT_EQ(rules.csv.amount.heading, "Betrag");
    ASSERT_EQ(rules.rules.size(), 2u);
    const auto& phone = rules.rules[0];
    EXPECT_EQ(phone.title, "Telefon");
    EXPECT_EQ(phone.names, std::vector<Text>{"telekom"});
    EXPECT_EQ(phone.kind, 'A');
    EXPECT_EQ(phone.fromCents, 1000);
    EXPECT_EQ(phone.toCents, 10000);
    EXPECT_EQ(phone.account, 80);
    EXPECT_EQ(phone.rate, "19");
    EXPECT_EQ(phone.text, "Telefon");
    EXPECT_EQ(rules.rules[1].purposes, std::vector<Text>{"honorar maerz"});
    EXPECT_EQ(rules.rules[1].voucher, "H");
}

TEST(ImportRules, AMistakeIsNamedWithItsLine) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"konto 80\n", "Zeile 1: \"konto\" steht vor dem ersten csv oder regel"},
        {"regel x\n  konto 121\n", "Zeile 2: konto erwartet eine Kontonummer von 0 bis 120"},
        {"regel x\n  art B\n", "Zeile 2: art erwartet E oder A"},
        {"regel x\n\n  betrag 100..10\n", "Zeile 3: betrag: VON ist größer als BIS"},
        {"regel x\n  betrag 10\n", "Zeile 2: betrag erwartet VON..BIS"},
        {"regel x\n  satz neunzehn\n", "Zeile 2: satz erwartet einen MWSt.-Satz"},
        {"regel x\n  farbe rot\n", "Zeile 2: unbekanntes Schlüsselwort \"farbe\" in einer regel"},
        {"regel x\n  name \"offen\n", "Zeile 2: Anführungszeichen nicht geschlossen"},
        {"csv\n  trenner |\n", "Zeile 2: trenner erwartet ; , oder tab"},
        {"csv\n  zeichensatz ebcdic\n", "Zeile 2: zeichensatz erwartet"},
        {"csv\n  datum 1 MM/TT/JJ\n", "Zeile 2: \"MM/TT/JJ\" ist keine Datumsform"},
        {"csv\n  datum 0\n", "Zeile 2: Spalte 0 gibt es nicht"},
        {"# Kopf\ncsv\n  betrag 2\n", "Zeile 2: der csv-Block nennt keine Spalte datum"},
        {"csv\n  datum 1\n", "Zeile 1: der csv-Block nennt keine Spalte betrag"},
        {"csv\n  datum 1\n  betrag 2\n  soll 3\n",
         "Zeile 1: der csv-Block nennt betrag und soll/haben"},
        {"csv\n datum 1\n betrag 2\ncsv\n",
         "Zeile 4: zweiter csv-Block (der erste steht in Zeile 1)"},
    };
    for (const Case& c : cases) {
        std::string fault = RulesFault(c.text);
        EXPECT_EQ(fault.substr(0, std::string(c.message).size()), c.message) << c.text;
    }
}

import::StatementEntry Entry(bool income, std::int64_t cents, const char* name,
                             const char* purpose){import::StatementEntry e;
e.income = income;
e.cents = cents;
e.date = {2024, 3, 4};
e.name = name;
e.purpose = purpose;
e.voucherBase = "12/1";
e.place = "Auszug 12, Eintrag 1";
return e;
}  // namespace

std::string Field(const import::EntryBooking& b, store::TextField field) {
    return store::GetField(b.record.bytes, field);
}

TEST(EntryBooking, TheFirstRuleWhoseConditionsAllHoldFillsTheBooking) {
    auto rules = RulesOf(Statement("sparkasse.reg") +
                         "regel \"Alles von der Telekom\"\n name TELEKOM\n konto 81\n");
    struct Case {
        bool income;
        std::int64_t cents;
        const char* name;
        const char* purpose;
        const char* account;  // "" for none
    } cases[] = {
        {false, 4999, "Telekom Deutschland GmbH", "", "80"},
        {false, 10001, "Telekom Deutschland GmbH", "", "81"},  // above the range
        {true, 4999, "Telekom Deutschland GmbH", "", "81"},    // not an expense
        {true, 100000, "Größer", "Honorar März 2024", "1"},    // umlauts folded
        {true, 100000, "Größer", "Honorar Maerz", "1"},
        {true, 100000, "Größer", "Honorar April", ""},
        {false, 500, "Bäcker", "Brötchen", ""},
    };
    for (const Case& c : cases) {
        import::EntryBooking b;
        std::string message;
        ASSERT_TRUE(import::BookingOfEntry(Entry(c.income, c.cents, c.name, c.purpose), rules, 3, b,
                                           message));
        EXPECT_EQ(Field(b, store::kAccount), c.account) << c.name << " " << c.purpose;
    }
}

TEST(EntryBooking, FieldsOfAnAssignedAndOfAnUnassignedEntry) {
    auto rules = RulesOf(Statement("sparkasse.reg"));
    import::EntryBooking b;
    std::string message;
    ASSERT_TRUE(
        import::BookingOfEntry(Entry(false, 4999, "Telekom", "Rechnung"), rules, 3, b, message));
    EXPECT_EQ(Field(b, store::kVoucher), "12/1");
    EXPECT_EQ(Field(b, store::kKind), "A");
    EXPECT_EQ(Field(b, store::kDate), "04.03.");
    EXPECT_EQ(Field(b, store::kGrossAmount), "49.99");
    EXPECT_EQ(Field(b, store::kVatRate), "19");
    EXPECT_EQ(Field(b, store::kMoneyAccount), "3");
    EXPECT_EQ(Field(b, store::kBookingText), "Telefon");

    auto fee = Entry(true, 100000, "Jürgen Größer", "Honorar März „Projekt Ölmühle“ und mehr");
    fee.voucherBase = "12345678/12.3";
    ASSERT_TRUE(import::BookingOfEntry(fee, rules, 3, b, message));
    EXPECT_EQ(Field(b, store::kVoucher), "H5678/12.3");
    EXPECT_EQ(Field(b, store::kVatRate), "19");

    auto other = Entry(true, 123, "Café Šimek", "Miete   500 €\r\nMärz");
    other.reversal = true;
    ASSERT_TRUE(import::BookingOfEntry(other, rules, 3, b, message));
    EXPECT_EQ(b.rule, nullptr);
    EXPECT_EQ(Field(b, store::kAccount), "");
    EXPECT_EQ(Field(b, store::kVatRate), "0");
    EXPECT_EQ(Field(b, store::kBookingText), Cp("Storno Café Simek Miete 500"));
    EXPECT_EQ(Field(b, store::kGrossAmount), "1.23");
}

TEST(EntryBooking, AnAmountBeyondTheGrossFieldIsRefusedNamingTheEntry) {
    import::ImportRules none;
    import::EntryBooking b;
    std::string message;
    EXPECT_TRUE(import::BookingOfEntry(Entry(true, 999999999, "x", ""), none, 1, b, message));
    EXPECT_FALSE(import::BookingOfEntry(Entry(true, 1000000000, "x", ""), none, 1, b, message));
    EXPECT_EQ(message,
              "Auszug 12, Eintrag 1: der Betrag 10.000.000,00 passt nicht in das Betragsfeld "
              "(höchstens 9999999.99)");
}

TEST(EntryBooking, TheReferenceIsTheBanksElseAHashOfTheEntry) {
    auto a = Entry(true, 100, "A", "x");
    a.bankReference = "2024030400001";
    EXPECT_EQ(import::ReferenceOfEntry(a), "2024030400001");
    a.bankReference.clear();
    Text hash = import::ReferenceOfEntry(a);
    EXPECT_EQ(hash.size(), 21u);
    EXPECT_EQ(hash[0], '#');
    EXPECT_EQ(import::ReferenceOfEntry(a), hash);
    auto b = a;
    b.cents = 101;
    auto c = a;
    c.purpose = "y";
    auto d = a;
    d.date.day = 5;
    for (const auto& other : {b, c, d}) EXPECT_NE(import::ReferenceOfEntry(other), hash);
}

}  // namespace

namespace {

// The csv blocks and rules that the manual offers for copying read as they stand.
TEST(ImportRules, TheManualsExamplesRead) {
    std::string page =
        testsupport::ReadFile(std::string(FINORAK_SOURCE_DIR) + "/docs/man/finorak-regeln.5");
    int blocks = 0;
    for (std::size_t at = page.find("\n.nf\n"); at != std::string::npos;
         at = page.find("\n.nf\n", at + 1)) {
        std::string block = page.substr(at + 5, page.find("\n.fi\n", at) - at - 5);
        for (auto [from, to] : {std::pair<std::string, std::string>{"\\-", "-"}, {"\\(:a", "ä"}})
            for (std::size_t p = block.find(from); p != std::string::npos; p = block.find(from, p))
                block.replace(p, from.size(), to);
        auto rules = RulesOf(block);
        EXPECT_TRUE(rules.csv.given || !rules.rules.empty()) << block;
        ++blocks;
    }
    EXPECT_EQ(blocks, 3);
}

}  // namespace
