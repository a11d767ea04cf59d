/*
 * Checks the DATEV batch that the export writes from a small set of books. The fixture puts the
 * books and an assignment file into a temporary folder, and the tests change either one before
 * running the export as a command. The output is split into lines and fields and held against the
 * field table, against literal lines and against the sums the program itself prints. Other tests
 * cover the refusals, where a batch must not appear at all, and the assignment template.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "export/datev_layout.h"
#include "export/export_fixture.h"
#include "support/printed_reports.h"
#include "support/test_support.h"

namespace {

using exporttest::RunExport;

// The fixture's accounts in SKR03.
constexpr const char* kAssignment =
    "kontenrahmen SKR03\nberater 1001\nmandant 42\nkontolaenge 4\n"
    "konto 1 8400\nkonto 2 8200\nkonto 61 4930\nkonto 62 4910\n"
    "geldkonto 1 1000\ngeldkonto 2 1200\ntransit 1360\n";

// The column headings of format version 13 as DATEV's sample file has them.
const std::string kPublishedHeadings = [] {
    // Where an f or c follows a Windows-1252 byte it is written as \x66 or \x63, because a hex
    // escape takes in all hex digits after it and would swallow the letter.
    std::string h =
        "Umsatz (ohne Soll/Haben-Kz);Soll/Haben-Kennzeichen;WKZ Umsatz;Kurs;Basis-Umsatz;"
        "WKZ Basis-Umsatz;Konto;Gegenkonto (ohne BU-Schl\xFCssel);BU-Schl\xFCssel;Belegdatum;"
        "Belegfeld 1;Belegfeld 2;Skonto;Buchungstext;Postensperre;Diverse Adressnummer;"
        "Gesch\xE4\x66tspartnerbank;Sachverhalt;Zinssperre;Beleglink";
    // The headings must come to the 125 fields of a booking line: 20 above, 16 from these pairs,
    // then 11, 40 from the next pairs, and 38.
    for (int i = 1; i <= 8; ++i)
        h += ";Beleginfo - Art " + std::to_string(i) + ";Beleginfo - Inhalt " + std::to_string(i);
    h += ";KOST1 - Kostenstelle;KOST2 - Kostenstelle;Kost-Menge;EU-Land u. UStID (Bestimmung);"
         "EU-Steuersatz (Bestimmung);Abw. Versteuerungsart;Sachverhalt L+L;"
         "Funktionserg\xE4nzung L+L;BU 49 Hauptfunktionstyp;BU 49 Hauptfunktionsnummer;"
         "BU 49 Funktionserg\xE4nzung";
    // The second heading of this pair has no blank before its hyphen, unlike the pair above. The
    // line is compared byte for byte, so evening it out would make the test fail.
    for (int i = 1; i <= 20; ++i)
        h += ";Zusatzinformation - Art " + std::to_string(i) + ";Zusatzinformation- Inhalt " +
             std::to_string(i);
    h += ";St\xFC\x63k;Gewicht;Zahlweise;Forderungsart;Veranlagungsjahr;Zugeordnete F\xE4lligkeit;"
         "Skontotyp;Auftragsnummer;Buchungstyp;USt-Schl\xFCssel (Anzahlungen);"
         "EU-Land (Anzahlungen);Sachverhalt L+L (Anzahlungen);EU-Steuersatz (Anzahlungen);"
         "Erl\xF6skonto (Anzahlungen);Herkunft-Kz;Buchungs GUID;KOST-Datum;SEPA-Mandatsreferenz;"
         "Skontosperre;Gesellschaftername;Beteiligtennummer;Identifikationsnummer;Zeichnernummer;"
         "Postensperre bis;Bezeichnung SoBil-Sachverhalt;Kennzeichen SoBil-Buchung;"
         "Festschreibung;Leistungsdatum;Datum Zuord. Steuerperiode;F\xE4lligkeit;"
         "Generalumkehr (GU);Steuersatz;Land;Abrechnungsreferenz;BVV-Position;"
         "EU-Land u. UStID (Ursprung);EU-Steuersatz (Ursprung);Abw. Skontokonto";
    return h;
}();

// The fields of a line, split at the semicolons outside quotes, quotes kept.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char ch : line) {
        // A doubled quote inside a text flips the state twice and so leaves it unchanged, which is
        // why quotes need no look ahead: in "Papier; Stifte" the semicolon stays part of the
        // field.
        if (ch == '"') quoted = !quoted;
        if (ch == ';' && !quoted)
            fields.emplace_back();
        else
            fields.back() += ch;
    }
    return fields;
}

// Splits at CR LF only. A rest without that ending fails the expectation and is not returned as a
// line; an empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
    return lines;
}

bool AllDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// A value as the format's field table allows it: its type, its length and
// its decimals; an empty field as the type leaves it empty.
bool FitsField(const std::string& value, const exports::DatevField& field) {
    if (field.type == exports::DatevType::Text) {
        // A text field needs its quotes even when it is empty, so "" fits and nothing at all does
        // not.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') return false;
        std::size_t characters = 0;
        // A doubled quote counts as one character, since the test below steps over its second
        // half: "Miete ""April""" has 13. Bytes can be counted as characters because Windows-1252
        // uses one byte for each.
        for (std::size_t i = 1; i + 1 < value.size(); ++i, ++characters) {
            // Without the cast, umlauts would be negative where char is signed and would pass for
            // control characters.
            if (static_cast<unsigned char>(value[i]) < 32) return false;
            if (value[i] == '"' && value[++i] != '"') return false;  // quotes come doubled
        }
        return characters <= field.length;
    }
    if (value.empty()) return true;
    // Day and month, as in 1503 for 15 March, or a full date of eight digits.
    if (field.type == exports::DatevType::Date)
        return AllDigits(value) && (value.size() == 4 || value.size() == 8);
    // With two decimals "58,29" fits, while "58" and "58,3" do not. The length limits only the
    // digits before the comma. Without a comma substr takes the whole value.
    std::size_t comma = value.find(',');
    std::string whole = value.substr(0, comma);
    if (!AllDigits(whole) || whole.size() > field.length) return false;
    if (field.decimals == 0) return comma == std::string::npos;
    std::string decimals = comma == std::string::npos ? "" : value.substr(comma + 1);
    return AllDigits(decimals) && decimals.size() == field.decimals;
}

class DatevTest : public ::testing::Test {
  protected:
    // Each test gets a fresh folder with complete books and a complete assignment; a test that
    // needs something else writes over these files afterwards.
    void SetUp() override {
        exporttest::WriteBooks(dir.path(), exporttest::FixtureBookings());
        testsupport::WriteFile(dir.path() / "FINORAK.KTO", kAssignment);
    }
    testsupport::TempDir dir;
};

TEST(DatevLayout, TheFieldsTheBooksFillAsTheFormatDescribesThem) {
    const struct {
        int number;
        exports::DatevType type;
        int length, decimals;
    } published[] = {
        {1, exports::DatevType::Amount, 10, 2}, {2, exports::DatevType::Text, 1, 0},
        {7, exports::DatevType::Account, 9, 0}, {8, exports::DatevType::Account, 9, 0},
        {9, exports::DatevType::Text, 4, 0},    {10, exports::DatevType::Date, 4, 0},
        {11, exports::DatevType::Text, 36, 0},  {14, exports::DatevType::Text, 60, 0},
    };
    // Field numbers count from 1, as in the format's description.
    for (const auto& p : published) {
        const exports::DatevField& field = exports::DatevBookingField(p.number);
        EXPECT_EQ(field.type, p.type) << p.number;
        EXPECT_EQ(field.length, p.length) << p.number;
        EXPECT_EQ(field.decimals, p.decimals) << p.number;
    }
}

TEST_F(DatevTest, EveryFieldOfHeaderHeadingsAndBookingsAsTheFormatAsks) {
    testsupport::ShellRun run = RunExport(dir.path(), "-j 95 --format datev");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<std::string> lines = Lines(run.output);
    // The header and the headings come first, so the bookings start at index 2.
    ASSERT_EQ(lines.size(), 2u + 6u);

    std::vector<std::string> header = Fields(lines[0]);
    ASSERT_EQ(header.size(), 31u);
    // The creation time changes with each run, so only its form is checked, 17 digits; a fixed
    // word then takes its place for the comparison below.
    EXPECT_TRUE(AllDigits(header[5]) && header[5].size() == 17) << header[5];
    header[5] = "CREATED";
    std::string joined;
    // The empty joined text marks the first field, which works because that field is not empty
    // itself.
    for (const std::string& f : header) joined += (joined.empty() ? "" : ";") + f;
    // The numbers 1001, 42 and 4 and the chart "03" come from kAssignment. The currency is EUR
    // although the books are in DM, because the amounts are converted.
    EXPECT_EQ(joined,
              "\"EXTF\";700;21;\"Buchungsstapel\";13;CREATED;;\"RE\";\"FINORAK\";\"\";1001;42;"
              "19950101;4;19950101;19951231;\"FINORAK 1995\";\"\";1;0;0;\"EUR\";;\"\";;;\"03\";;;"
              "\"\";\"\"");
    EXPECT_EQ(lines[1], kPublishedHeadings);

    for (std::size_t i = 2; i < lines.size(); ++i) {
        std::vector<std::string> fields = Fields(lines[i]);
        ASSERT_EQ(fields.size(), 125u) << lines[i];
        for (int n = 1; n <= 125; ++n)
            EXPECT_TRUE(FitsField(fields[n - 1], exports::DatevBookingField(n)))
                << "line " << i + 1 << ", field " << n << ": " << fields[n - 1];
        // The remaining fields must be there but empty, a text field as a pair of quotes and the
        // others as nothing.
        for (int n = 1; n <= 125; ++n) {
            bool filled = n == 1 || n == 2 || (n >= 7 && n <= 11) || n == 14;
            if (!filled) {
                EXPECT_TRUE(fields[n - 1].empty() || fields[n - 1] == "\"\"") << n;
            }
        }
    }
    // DM converted per booking at 1.95583, rounded half away from zero:
    // income S on the money account, expense H; the neutral account against
    // transit, a booking without money account from transit.
    auto start = [&](std::size_t i) {
        // Picks fields 1, 2, 7 to 11 and 14, the same ones that may be filled according to the
        // loop above.
        std::vector<std::string> f = Fields(lines[i]);
        return f[0] + ";" + f[1] + ";" + f[6] + ";" + f[7] + ";" + f[8] + ";" + f[9] + ";" + f[10] +
               ";" + f[13];
    };
    EXPECT_EQ(start(2), "58,29;\"S\";1000;8400;\"3\";1503;\"R-1\";\"Verkauf Ware\"");
    // The semicolon in the booking text stays, protected by the quotes, while the one in the
    // voucher "Q;2" is replaced by an underscore.
    EXPECT_EQ(start(3), "5,11;\"H\";1200;4930;\"8\";2003;\"Q_2\";\"Papier; Stifte\"");
    EXPECT_EQ(start(4), "255,65;\"S\";1200;8200;\"\";0104;\"3\";\"Miete \"\"April\"\"\"");
    // A transfer gives two lines, one for each money account, both against transit 1360: H on 1200
    // and S on 1000.
    EXPECT_EQ(start(5), "102,26;\"H\";1200;1360;\"\";0505;\"U1\";\"Umbuchung zur Kasse\"");
    EXPECT_EQ(start(6), "102,26;\"S\";1000;1360;\"\";0505;\"U1\";\"Umbuchung von der Bank\"");
    // Here transit takes the place of the money account and 4910 is the contra account.
    EXPECT_EQ(start(7), "25,82;\"H\";1360;4910;\"9\";3112;\"7\";\"Porto Ende\"");
    // Windows-1252, and the summary names the conversion and the voucher.
    EXPECT_NE(run.errors.find("1,95583"), std::string::npos) << run.errors;
    // A changed voucher is reported with its old and new form, on standard error, so that the
    // batch on standard output holds nothing else.
    EXPECT_NE(run.errors.find("Buchung Nr. 2: Beleg \"Q;2\" als \"Q_2\""), std::string::npos)
        << run.errors;
}

TEST_F(DatevTest, SumsPerContraAccountAreTheAccountSumsTheProgramPrints) {
    // A refund: a negative income stands as its amount on the other side.
    auto bookings = exporttest::FixtureBookings();
    // With -20 as income the batch must show 20,00 on side H, as amounts carry no sign there.
    bookings.push_back({"G1", "E", "01.06.", "-20", "0", "1", "1", "Gutschrift"});
    exporttest::WriteBooks(dir.path(), bookings);
    testsupport::WriteFile(dir.path() / "FINORAK.KTO", std::string(kAssignment) + "waehrung DM\n");
    std::string printed =
        testsupport::ProgramPrintout(dir.path(), "1995-05-01", testsupport::kAccountSumsAndTotal);
    // The account sums lines: number, name, gross, tax, net.
    std::map<int, long> printedGross;
    std::istringstream in(printed);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> w = testsupport::Words(line);
        std::size_t n = w.size();
        // The amounts are counted from the end of the line because an account name may have
        // several words: gross is third from last, before tax and net. Lines that do not begin
        // with a number are passed over.
        if (n >= 5 && w[0].find_first_not_of("0123456789") == std::string::npos &&
            testsupport::IsAmount(w[n - 1]) && testsupport::IsAmount(w[n - 3]))
            printedGross[std::stoi(w[0])] = testsupport::Cents(w[n - 3]);
    }
    // Checked first because operator[] below would supply 0 for an account that was not found in
    // the printout.
    ASSERT_EQ(printedGross.size(), 4u) << printed;

    // The books kept in euro in this test: no conversion stands between.
    testsupport::WriteFile(dir.path() / "FINORAK.KTO", std::string(kAssignment) + "waehrung EUR\n");
    testsupport::ShellRun run = RunExport(dir.path(), "-j 95 --format datev");
    ASSERT_EQ(run.status, 0) << run.errors;
    // The rate is named only when amounts were converted, so its absence shows that the sums can
    // be compared to the cent.
    EXPECT_EQ(run.errors.find("1,95583"), std::string::npos);
    std::map<std::string, long> perContra;  // credit on the contra account counts +
    std::vector<std::string> lines = Lines(run.output);
    // The refund was added last and is the last line.
    EXPECT_EQ(Fields(lines.back())[0] + Fields(lines.back())[1], "20,00\"H\"");
    for (std::size_t i = 2; i < lines.size(); ++i) {
        std::vector<std::string> f = Fields(lines[i]);
        std::string amount = f[0];
        amount[amount.find(',')] = '.';
        // The side refers to the money account, so S there is a credit on the contra account and
        // counts as plus. The refund, 20,00 with H, takes 2000 cents off account 8400.
        perContra[f[7]] += (f[1] == "\"S\"" ? 1 : -1) * testsupport::Cents(amount);
    }
    EXPECT_EQ(perContra["8400"], printedGross[1]);
    EXPECT_EQ(perContra["8200"], printedGross[2]);
    // Expenses are debits on their contra accounts and add up to a negative sum, whereas the
    // printout shows them as positive amounts.
    EXPECT_EQ(-perContra["4930"], printedGross[61]);
    EXPECT_EQ(-perContra["4910"], printedGross[62]);
    // The two halves of the transfer cancel out on the transit account, the
    // booking without money account stays there.
    EXPECT_EQ(perContra["1360"], 0);
}

// One faulty booking stops the whole batch, yet the check goes on to the end, so that one run
// names both bookings. Neither standard output nor the file asked for receives anything.
TEST_F(DatevTest, RefusedWithEveryBookingWithoutNumberOrKeyNamed) {
    auto bookings = exporttest::FixtureBookings();
    // Each added booking lacks one thing the assignment has to supply: the first uses account 3,
    // the second money account 3, and neither has a number in kAssignment.
    bookings.push_back({"8", "E", "01.06.", "116", "16", "3", "1", "Satz 16"});
    bookings.push_back({"9", "A", "02.06.", "10", "0", "61", "3", "Geldkonto 3"});
    exporttest::WriteBooks(dir.path(), bookings);
    testsupport::ShellRun run = RunExport(dir.path(), "-j 95 --format datev -o stapel.csv");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "stapel.csv"));
    for (const char* named : {"Buchung Nr. 8: Konto 3 hat keine Nummer (konto 3 NUMMER)",
                              "Buchung Nr. 9: Geldkonto 3 hat keine Nummer (geldkonto 3 NUMMER)",
                              "Kein Buchungsstapel geschrieben: 2 Buchung(en)"})
        EXPECT_NE(run.errors.find(named), std::string::npos) << named << "\n" << run.errors;

    // With the account and money account assigned, the rate wants its key.
    testsupport::WriteFile(dir.path() / "FINORAK.KTO",
                           std::string(kAssignment) + "konto 3 8300\ngeldkonto 3 1210\n");
    run = RunExport(dir.path(), "-j 95 --format datev");
    EXPECT_EQ(run.status, 1);
    // The fixture's own bookings get the keys 3, 8 and 9 without any schluessel line, but a rate
    // of 16 has to be given one. The other added booking has rate 0 and needs none.
    EXPECT_NE(run.errors.find("Buchung Nr. 8: MWSt.-Satz 16 % hat keinen Steuerschlüssel"),
              std::string::npos)
        << run.errors;
    testsupport::WriteFile(dir.path() / "FINORAK.KTO", std::string(kAssignment) +
                                                           "konto 3 8300\ngeldkonto 3 1210\n"
                                                           "schluessel 16 5\n");
    run = RunExport(dir.path(), "-j 95 --format datev");
    EXPECT_EQ(run.status, 0) << run.errors;
    // 116 DM divided by 1.95583 is 59.3099, rounded to 59,31. Account 3 has become 8300, money
    // account 1 is 1000, and 1 June is written 0106.
    EXPECT_NE(run.output.find("59,31;\"S\";\"\";;;\"\";1000;8300;\"5\";0106;"), std::string::npos);
}

// A file that lacks the adviser and client numbers and a file that is absent are both refused,
// each with its own message.
TEST_F(DatevTest, NoBatchWithoutAdviserAndClient) {
    testsupport::WriteFile(dir.path() / "FINORAK.KTO", "konto 1 8400\n");
    testsupport::ShellRun run = RunExport(dir.path(), "-j 95 --format datev");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("Berater- und die Mandantennummer"), std::string::npos);
    std::filesystem::remove(dir.path() / "FINORAK.KTO");
    run = RunExport(dir.path(), "-j 95 --format datev");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("FINORAK.KTO: nicht gefunden"), std::string::npos) << run.errors;
}

TEST_F(DatevTest, TemplateNamesEveryAccountAndReadsBackAsAnAssignment) {
    testsupport::ShellRun run = RunExport(dir.path(), "--konten-vorlage skr04 -o VORLAGE.KTO");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::string text = exporttest::ReadFile(dir.path() / "VORLAGE.KTO");
    // The template fills in the numbers it can take from the chart, here for transit and the money
    // accounts. The accounts of the books stand without a number, with their names as comments.
    for (const char* line :
         {"kontenrahmen SKR04\n", "transit 1460", "konto 1                  # Erlöse\n",
          "konto 2                  # Miete; Nebenkosten\n",
          "konto 61                 # Bürobedarf\n", "geldkonto 1 1600         # Kasse\n",
          "geldkonto 2 1800         # Girokonto: Sparkasse\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // This text is also part of "geldkonto 3 ", so the check rules out a line for money account 3
    // as well.
    EXPECT_EQ(text.find("konto 3 "), std::string::npos);
    // Read back, it names the accounts still to be filled in.
    run = RunExport(dir.path(), "-j 95 --format datev --konten VORLAGE.KTO");
    // The refusal is the one a file written by hand gets without adviser and client.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("Berater- und die Mandantennummer"), std::string::npos) << run.errors;
}

}  // namespace
