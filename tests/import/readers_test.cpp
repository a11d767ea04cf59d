// The statement readers: camt.053 and CSV entries as the bank wrote them.
#include <gtest/gtest.h>

#include "import/import_fixture.h"

namespace {

using importtest::ReadCamtBytes;
using importtest::ReadCsvBytes;
using importtest::RulesOf;
using importtest::Statement;

TEST(CamtReader, BookedEntriesOfVersion02WithBatchReversalAndBalances) {
    auto camt = ReadCamtBytes(Statement("auszug_v02.xml"));
    ASSERT_TRUE(camt.read) << camt.message;
    EXPECT_EQ(camt.result.version, 2);
    ASSERT_EQ(camt.result.statements.size(), 1u);
    const auto& stmt = camt.result.statements[0];
    EXPECT_EQ(stmt.number, "12");
    EXPECT_EQ(stmt.currency, "EUR");
    EXPECT_TRUE(stmt.opening.known);
    EXPECT_EQ(stmt.opening.cents, 100000);
    EXPECT_TRUE(stmt.closing.known);
    EXPECT_EQ(stmt.closing.cents, 224551);
    EXPECT_EQ(stmt.closing.date.day, 28);

    // The pending entry is left out; the batch gives two bookings.
    ASSERT_EQ(camt.entries.size(), 5u);
    const auto& phone = camt.entries[0];
    EXPECT_FALSE(phone.income);
    EXPECT_EQ(phone.cents, 4999);
    EXPECT_EQ(phone.date.year, 2024);
    EXPECT_EQ(phone.date.month, 3);
    EXPECT_EQ(phone.date.day, 4);
    EXPECT_EQ(phone.name, "Telekom Deutschland GmbH");
    EXPECT_EQ(phone.iban, "DE89370400440532013000");
    EXPECT_EQ(phone.purpose, "Rechnung 03/2024 Kundennr. 123");
    EXPECT_EQ(phone.bankReference, "2024030400001");
    EXPECT_EQ(phone.endToEndId, "RG-4711");
    EXPECT_EQ(phone.voucherBase, "12/1");

    const auto& fee = camt.entries[1];
    const auto& rent = camt.entries[2];
    EXPECT_TRUE(fee.income && rent.income);
    EXPECT_EQ(fee.cents, 100000);
    EXPECT_EQ(rent.cents, 50000);
    EXPECT_EQ(fee.name, "Jürgen Größer");
    EXPECT_EQ(fee.purpose, "Honorar März „Projekt Ölmühle“");
    EXPECT_EQ(rent.purpose, "Miete 500 €");
    EXPECT_EQ(fee.bankReference, "2024031500007.1");
    EXPECT_EQ(rent.bankReference, "2024031500007.2");
    EXPECT_EQ(rent.voucherBase, "12/2.2");

    // A credit reversal brings money in, as its indicator says.
    const auto& reversal = camt.entries[3];
    EXPECT_TRUE(reversal.reversal);
    EXPECT_TRUE(reversal.income);
    EXPECT_EQ(reversal.name, "Telekom Deutschland GmbH");
    EXPECT_TRUE(camt.entries[4].bankReference.empty());
}

TEST(CamtReader, Version08WithPrefixStatusCodeAndPartyBelowPty) {
    auto camt = ReadCamtBytes(Statement("auszug_v08.xml"));
    ASSERT_TRUE(camt.read) << camt.message;
    EXPECT_EQ(camt.result.version, 8);
    ASSERT_EQ(camt.entries.size(), 2u);
    EXPECT_EQ(camt.entries[0].name, "Stadtwerke Musterstadt");
    EXPECT_EQ(camt.entries[1].name, "Bäckerei Österreicher");
    EXPECT_EQ(camt.entries[1].date.day, 2);
    EXPECT_EQ(camt.entries[1].date.month, 4);
    EXPECT_EQ(camt.result.statements[0].closing.cents, 220000);
    EXPECT_EQ(camt.result.statements[0].closing.date.day, 5);
}

TEST(CamtReader, RefusesWhatIsNoReadableStatement) {
    std::string v02 = Statement("auszug_v02.xml");
    auto replaced = [&v02](const std::string& from, const std::string& to) {
        std::string s = v02;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case {
        std::string bytes, words;
    } cases[] = {
        {Statement("entitaeten.xml"), "DTD"},
        {replaced("camt.053.001.02", "camt.053.001.01"), "unbekannte camt-Version"},
        {replaced("camt.053.001.02", "camt.052.001.02"), "camt.052"},
        {replaced("urn:iso:std:iso:20022:tech:xsd:camt.053.001.02", "urn:x"), "kein Kontoauszug"},
        {v02.substr(0, v02.size() / 2), "keine lesbare XML-Datei"},
        {replaced("</Stmt>", "</Stm>"), "keine lesbare XML-Datei"},
        {replaced("<CdtDbtInd>DBIT</CdtDbtInd><Sts>", "<Sts>"), "Auszug 12, Eintrag 1: Soll/Haben"},
        {replaced("<Amt Ccy=\"EUR\">49.99</Amt><CdtDbtInd>DBIT",
                  "<Amt Ccy=\"EUR\">49,99</Amt><CdtDbtInd>DBIT"),
         "Betrag"},
        {"<?xml version=\"1.0\"?>", "leer"},
        {"", "leer"},
    };
    for (const Case& c : cases) {
        auto camt = ReadCamtBytes(c.bytes);
        EXPECT_FALSE(camt.read) << c.words;
        EXPECT_NE(camt.message.find(c.words), std::string::npos) << camt.message;
    }
}

TEST(CamtReader, EntitiesAndDocumentTypesAreNeverResolved) {
    std::string external =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE Document [<!ENTITY fremd SYSTEM "
        "\"file:///etc/passwd\">]>\n<Document "
        "xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\"><BkToCstmrStmt><Stmt><Ntry>"
        "<Amt Ccy=\"EUR\">1.00</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts>BOOK</Sts><BookgDt><Dt>"
        "2024-01-02</Dt></BookgDt><AddtlNtryInf>&fremd;</AddtlNtryInf></Ntry></Stmt>"
        "</BkToCstmrStmt></Document>";
    std::string parameter = external;
    parameter.replace(parameter.find("]>"), 2, "<!ENTITY % p SYSTEM \"file:///etc/passwd\"> %p;]>");
    for (const std::string& bytes : {Statement("entitaeten.xml"), external, parameter}) {
        auto camt = ReadCamtBytes(bytes);
        EXPECT_FALSE(camt.read);
        EXPECT_TRUE(camt.entries.empty());
        EXPECT_NE(camt.message.find("DTD"), std::string::npos) << camt.message;
    }
}

TEST(CsvReader, SavingsBankLayoutWithQuotedSeparatorsLineBreaksAndWindows1252) {
    auto rules = RulesOf(Statement("sparkasse.reg"));
    auto csv = ReadCsvBytes(Statement("sparkasse_camt.csv"), rules.csv);
    ASSERT_TRUE(csv.read) << csv.message;
    ASSERT_EQ(csv.entries.size(), 3u);
    EXPECT_FALSE(csv.entries[0].income);
    EXPECT_EQ(csv.entries[0].cents, 4999);
    EXPECT_EQ(csv.entries[0].purpose, "Rechnung 03/2024; Kundennr. 123");
    EXPECT_EQ(csv.entries[0].endToEndId, "RG-4711");
    EXPECT_EQ(csv.entries[0].currency, "EUR");
    EXPECT_EQ(csv.entries[1].date.year, 2024);
    EXPECT_EQ(csv.entries[1].cents, 100000);
    EXPECT_TRUE(csv.entries[1].income);
    EXPECT_EQ(csv.entries[1].name, "Jürgen Größer");
    EXPECT_EQ(csv.entries[1].purpose, "Honorar März „Projekt Ölmühle“\r\nzweite Zeile");
    EXPECT_EQ(csv.entries[2].date.year, 2023);
    EXPECT_EQ(csv.entries[2].place, "Zeile 4");
}

TEST(CsvReader, PlainLayoutAfterSkippedLinesWithColumnNumbersAndPointDecimals) {
    auto rules = RulesOf(Statement("einfach.reg"));
    auto csv = ReadCsvBytes(Statement("einfach.csv"), rules.csv);
    ASSERT_TRUE(csv.read) << csv.message;
    ASSERT_EQ(csv.entries.size(), 3u);
    EXPECT_EQ(csv.entries[0].purpose, "Rechnung 03/2024, Kundennr. 123");
    EXPECT_EQ(csv.entries[1].name, "Jürgen Größer");
    EXPECT_EQ(csv.entries[2].name, "Stadtwerke \"Musterstadt\"");
    EXPECT_EQ(csv.entries[2].cents, 125449);
    EXPECT_EQ(csv.entries[2].date.day, 28);
    EXPECT_EQ(csv.entries[2].place, "Zeile 7");
}

TEST(CsvReader, RefusesLinesThatDoNotMatchTheRules) {
    auto rules = RulesOf(Statement("einfach.reg")).csv;
    std::string head = "a\nb\nc\nBuchungstag,Empfänger,Verwendungszweck,Betrag\n";
    struct Case {
        std::string bytes, words;
    } cases[] = {
        {"a\nb\nc\nBuchungstag,Name,Verwendungszweck,Betrag\n",
         "Zeile 4: die Kopfzeile hat keine Spalte \"Empfänger\""},
        {head + "2024-03-04,x,y\n", "Zeile 5: nur 3 Spalten, die Regeln brauchen 4"},
        {head + "04.03.2024,x,y,1.00\n", "Zeile 5: \"04.03.2024\" ist kein Datum"},
        {head + "2024-03-04,x,y,12a\n", "Zeile 5: \"12a\" ist kein Betrag (betrag)"},
        {head + "2024-03-04,\"x,y,1.00\n", "nicht geschlossen"},
        {head + "2024-03-04,x\"y\"z,y,1.00\n", "kein gültiges CSV"},
        {"", "leer"},
        {"a\nb\n", "leer"},
    };
    for (const Case& c : cases) {
        auto csv = ReadCsvBytes(c.bytes, rules);
        EXPECT_FALSE(csv.read) << c.words;
        EXPECT_NE(csv.message.find(c.words), std::string::npos) << csv.message;
    }
}

TEST(CsvReader, DebitAndCreditColumnsWithoutHeadings) {
    auto rules = RulesOf(
        "csv\n trenner tab\n ohne kopfzeile\n datum 1 TT.MM.JJJJ\n soll 3\n haben 4\n name 2\n");
    auto csv = ReadCsvBytes("01.02.2024\tA\t12,50\t\n03.02.2024\tB\t\t7,00\n\n", rules.csv);
    ASSERT_TRUE(csv.read) << csv.message;
    ASSERT_EQ(csv.entries.size(), 2u);
    EXPECT_FALSE(csv.entries[0].income);
    EXPECT_EQ(csv.entries[0].cents, 1250);
    EXPECT_TRUE(csv.entries[1].income);
    EXPECT_EQ(csv.entries[1].cents, 700);
}

}  // namespace
