// finorak-import on a year of books: what it stores, what it refuses, and
// what the program itself then shows.
#include <gtest/gtest.h>

#include "import/books_fixture.h"
#include "import/import_fixture.h"
#include "platform/cp437.h"
#include "store/open_books.h"
#include "store/records.h"

namespace {

using importtest::FieldText;
using importtest::RunImport;
using importtest::StatementPath;
using importtest::StoredBookings;
using testsupport::ReadFile;
using testsupport::WriteFile;

class ImportProgram : public ::testing::Test {
  protected:
    void SetUp() override { importtest::WriteEmptyBooks(dir.path()); }
    std::string Run(const std::string& arguments, int status = 0) {
        auto run = RunImport(dir.path(), arguments);
        EXPECT_EQ(run.status, status) << arguments << "\n" << run.errors;
        output = run.output;
        return run.errors;
    }
    std::string Camt(const std::string& name) { return " '" + StatementPath(name) + "'"; }
    std::string Rules(const std::string& name) { return " --regeln '" + StatementPath(name) + "'"; }
    // Both data files and the log, to show that a refused import writes
    // nothing. The log's first entry is made by the first opening of the
    // books, as the program's start makes it.
    std::string Books() {
        if (!std::filesystem::exists(dir.path() / "FINORAK.P24"))
            Run("-j 2024 -g 1 --probe /dev/null", 1);
        return ReadFile(dir.path() / "FINORAK.STD") + ReadFile(dir.path() / "FINORAK.B24") +
               ReadFile(dir.path() / "FINORAK.P24");
    }
    testsupport::TempDir dir;
    std::string output;
};

TEST_F(ImportProgram, StoresEachEntryOnceAndTellsWhereItCameFrom) {
    std::string said = Run("-j 2024 -g 1" + Rules("sparkasse.reg") + Camt("auszug_v02.xml"));
    EXPECT_NE(said.find("5 Buchungen gespeichert (Nr. 1 bis 5)"), std::string::npos) << said;
    EXPECT_NE(said.find("3 Buchungen haben noch kein Konto: mit \"Fehler suchen\" ergänzen"),
              std::string::npos);
    EXPECT_NE(said.find("Schlusssaldo 2.245,51 EUR am 28.03.2024 stimmt mit Geldkonto 1 überein"),
              std::string::npos);
    auto stored = StoredBookings(dir.path());
    ASSERT_EQ(stored.size(), 5u);
    struct Expected {
        const char *voucher, *kind, *date, *gross, *rate, *account, *text;
    } expected[] = {
        {"12/1", "A", "04.03.", "49.99", "19", "80", "Telefon"},
        {"H12/2.1", "E", "15.03.", "1000.00", "19", "1", "Jürgen Größer Honorar März \""},
        {"12/2.2", "E", "15.03.", "500.00", "0", "", "Café Simek Miete 500 EUR"},
        {"12/3", "E", "20.03.", "49.99", "0", "", "Storno Telekom Deutschland G"},
        {"12/4", "A", "28.03.", "254.49", "0", "", "Stadtwerke Musterstadt Absch"},
    };
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const auto& e = expected[i];
        EXPECT_EQ(FieldText(stored[i], store::kVoucher), e.voucher);
        EXPECT_EQ(FieldText(stored[i], store::kKind), e.kind);
        EXPECT_EQ(FieldText(stored[i], store::kDate), e.date);
        EXPECT_EQ(FieldText(stored[i], store::kGrossAmount), e.gross);
        EXPECT_EQ(FieldText(stored[i], store::kVatRate), e.rate);
        EXPECT_EQ(FieldText(stored[i], store::kAccount), e.account);
        EXPECT_EQ(FieldText(stored[i], store::kMoneyAccount), "1");
        EXPECT_EQ(FieldText(stored[i], store::kBookingText), e.text);
    }

    // The same statement again stores nothing; an overlapping one only what is new.
    std::string bookings = ReadFile(dir.path() / "FINORAK.B24");
    said = Run("-j 2024 -g 1" + Rules("sparkasse.reg") + Camt("auszug_v02.xml"));
    EXPECT_NE(said.find("0 Buchungen gespeichert"), std::string::npos) << said;
    EXPECT_NE(said.find("5 Einträge waren schon eingelesen"), std::string::npos);
    EXPECT_NE(said.find("0 Einträge liegen außerhalb des Jahres 2024\n"), std::string::npos);
    EXPECT_NE(said.find("Keine Buchung ohne Konto"), std::string::npos);
    EXPECT_TRUE(ReadFile(dir.path() / "FINORAK.B24") == bookings);
    said = Run("-j 2024 -g 1" + Rules("sparkasse.reg") + Camt("auszug_v08.xml"));
    EXPECT_NE(said.find("1 Buchung gespeichert (Nr. 6)"), std::string::npos) << said;
    EXPECT_NE(said.find("1 Eintrag war schon eingelesen"), std::string::npos);
    EXPECT_NE(said.find("Auszug 13: Schlusssaldo 2.200,00 EUR am 05.04.2024 stimmt"),
              std::string::npos);
    ASSERT_EQ(StoredBookings(dir.path()).size(), 6u);
    EXPECT_EQ(FieldText(StoredBookings(dir.path())[5], store::kBookingText),
              "Bäckerei Österreicher Brötch");

    // The change log names the statement line of each booking.
    auto listing = testsupport::RunShell("cd '" + dir.path().string() +
                                         "' && '" FINORAK_PROTOKOLL_BINARY "' -j 2024 -b 6");
    EXPECT_NE(listing.output.find("2024040200011"), std::string::npos) << listing.output;
}

TEST_F(ImportProgram, AnEntryChangedOrDeletedInTheProgramIsNotImportedAgain) {
    Run("-j 2024 -g 1" + Rules("sparkasse.reg") + Camt("auszug_v02.xml"));
    // The program's own writes: booking 3 changed, booking 5 deleted.
    std::string bytes = ReadFile(dir.path() / "FINORAK.B24");
    store::BookingRecord blank = store::BlankBooking();
    bytes.replace(5 * store::kBookingSize, store::kBookingSize,
                  reinterpret_cast<const char*>(blank.bytes), store::kBookingSize);
    bytes[3 * store::kBookingSize + store::kAccount.offset + 1] = '2';
    WriteFile(dir.path() / "FINORAK.B24", bytes);
    std::string said = Run("-j 2024 -g 1" + Rules("sparkasse.reg") + Camt("auszug_v02.xml"));
    EXPECT_NE(said.find("0 Buchungen gespeichert"), std::string::npos) << said;
    EXPECT_EQ(ReadFile(dir.path() / "FINORAK.B24"), bytes);
}

TEST_F(ImportProgram, ADifferingClosingBalanceIsNamedWithBothFigures) {
    std::string v02 = ReadFile(StatementPath("auszug_v02.xml"));
    v02.replace(v02.find("2245.51"), 7, "2300.00");
    WriteFile(dir.path() / "abweichend.xml", v02);
    std::string said = Run("-j 2024 -g 1 --probe abweichend.xml");
    EXPECT_NE(said.find("Abgleich Auszug 12: ABWEICHUNG: Schlusssaldo der Bank am 28.03.2024 "
                        "2.300,00 EUR, Geldkonto 1 2.245,51 EUR (Unterschied 54,49)"),
              std::string::npos)
        << said;
}

TEST_F(ImportProgram, ProbeShowsTheTableAndStoresNothing) {
    std::string before = ReadFile(dir.path() / "FINORAK.B24");
    std::string said =
        Run("-j 2024 -g 1 --probe" + Rules("sparkasse.reg") + Camt("auszug_v02.xml"));
    EXPECT_NE(said.find("5 Buchungen würden gespeichert (Nr. 1 bis 5); Probe: nichts gespeichert"),
              std::string::npos)
        << said;
    EXPECT_NE(output.find("    1 12/1       A   04.03.      49.99    19    80    1 Telefon\n"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("    3 12/2.2     E   15.03.     500.00     0     ?    1 Café Simek"),
              std::string::npos);
    EXPECT_EQ(ReadFile(dir.path() / "FINORAK.B24"), before);
}

TEST_F(ImportProgram, CsvStatementsOfTwoLayoutsWithTheirRules) {
    std::string said = Run("-j 2024 -g 1" + Rules("sparkasse.reg") + Camt("sparkasse_camt.csv"));
    EXPECT_NE(said.find("2 Buchungen gespeichert"), std::string::npos) << said;
    EXPECT_NE(said.find("1 Eintrag liegt außerhalb des Jahres 2024"), std::string::npos);
    auto stored = StoredBookings(dir.path());
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(FieldText(stored[0], store::kAccount), "80");
    EXPECT_EQ(FieldText(stored[1], store::kAccount), "1");
    EXPECT_EQ(FieldText(stored[1], store::kVoucher), "HZ3");

    // The plain layout lies in the data directory as FINORAK.REG.
    WriteFile(dir.path() / "FINORAK.REG", ReadFile(StatementPath("einfach.reg")));
    said = Run("-j 2024 -g 1" + Camt("einfach.csv"));
    EXPECT_NE(said.find("3 Buchungen gespeichert (Nr. 3 bis 5)"), std::string::npos) << said;
    stored = StoredBookings(dir.path());
    ASSERT_EQ(stored.size(), 5u);
    EXPECT_EQ(FieldText(stored[4], store::kAccount), "85");
    EXPECT_EQ(FieldText(stored[4], store::kGrossAmount), "1254.49");
    EXPECT_EQ(FieldText(stored[4], store::kBookingText), "Stadtwerke \"Musterstadt\" Abs");
}

TEST_F(ImportProgram, RefusedInputWritesNothing) {
    WriteFile(dir.path() / "leer.xml", "");
    WriteFile(dir.path() / "kaputt.xml", "<Document><BkToCstmrStmt>");
    std::string v02 = ReadFile(StatementPath("auszug_v02.xml"));
    std::string old = v02;
    old.replace(old.find("001.02"), 6, "001.01");
    WriteFile(dir.path() / "alt.xml", old);
    std::string big = v02;
    big.replace(big.find("1500.00"), 7, "12345678.00");
    big.replace(big.find("1000.00</Amt></TxAmt>"), 7, "12345178.00");
    WriteFile(dir.path() / "gross.xml", big);
    std::string dollars = v02;
    dollars.replace(dollars.find("Ccy=\"EUR\">49.99"), 10, "Ccy=\"USD\">");
    WriteFile(dir.path() / "dollar.xml", dollars);
    WriteFile(dir.path() / "spalten.csv", "a;b\n1;2\n");
    WriteFile(dir.path() / "regeln.reg", "regel \"x\"\n  konto 80\n  satz viel\n");
    ASSERT_EQ(
        testsupport::RunShell("cd '" + dir.path().string() +
                              "' && head -c 100000000 /dev/urandom > zufall.bin && mkdir ordner")
            .status,
        0);
    std::string books = Books();
    struct Case {
        std::string arguments, words;
    } cases[] = {
        {"leer.xml", "leer.xml: ist leer"},
        {"kaputt.xml", "kaputt.xml: ist kein Kontoauszug im camt-Format"},
        {"alt.xml", "unbekannte camt-Version camt.053.001.01"},
        {"gross.xml", "Auszug 12, Eintrag 2, Posten 1: der Betrag 12.345.178,00 passt nicht"},
        {"dollar.xml",
         "Auszug 12, Eintrag 1: der Betrag ist in USD, die Bücher des Jahres 2024 "
         "sind in EUR"},
        {"spalten.csv" + Rules("sparkasse.reg"),
         "Zeile 1: die Kopfzeile hat keine Spalte \"Buchungstag\""},
        {"spalten.csv", "für einen CSV-Auszug fehlt der csv-Block in der Regeldatei"},
        {"zufall.bin", "Binärdaten"},
        {"ordner", "ordner: keine lesbare Datei"},
        {"fehlt.xml", "fehlt.xml: nicht gefunden"},
        {Camt("auszug_v02.xml") + " --regeln regeln.reg",
         "regeln.reg: Zeile 3: satz erwartet einen MWSt.-Satz"},
        {Camt("auszug_v02.xml") + " --regeln keine.reg", "keine.reg: nicht gefunden"},
        {Camt("auszug_v02.xml") + " kaputt.xml", "kaputt.xml"},
    };
    for (const Case& c : cases) {
        std::string said = Run("-j 2024 -g 1 " + c.arguments, 1);
        EXPECT_NE(said.find(c.words), std::string::npos) << c.arguments << "\n" << said;
        EXPECT_TRUE(Books() == books) << c.arguments;
    }
    std::string said = Run("-j 2024 -g 2" + Camt("auszug_v02.xml"), 1);
    EXPECT_NE(said.find("Geldkonto 2 ist in den Stammdaten nicht angelegt"), std::string::npos);
    WriteFile(dir.path() / "FINORAK.KTO", "waehrung DM\n");
    said = Run("-j 2024 -g 1" + Camt("auszug_v02.xml"), 1);
    EXPECT_NE(said.find("sind in DM"), std::string::npos) << said;
}

TEST_F(ImportProgram, RefusedWhileTheProgramHoldsTheBooks) {
    // This test process holds the lock as the running program would.
    bool inUse = false;
    store::SetBooksYear(2024);
    ASSERT_EQ(store::LocateBooks(platform::Utf8ToCp437(dir.path().string())), 0);
    ASSERT_EQ(store::LockBooks(inUse), 0);
    ASSERT_FALSE(inUse);
    std::string books = Books();
    std::string said = Run("-j 2024 -g 1" + Camt("auszug_v02.xml"), 1);
    EXPECT_NE(said.find("Die Buchungsdaten werden schon von einem anderen Programm (FINORAK) "
                        "bearbeitet; nichts wurde geschrieben. Es wurde nichts eingelesen."),
              std::string::npos)
        << said;
    EXPECT_TRUE(Books() == books);
}

TEST_F(ImportProgram, ABatchBeyondBooking32767IsRefusedWhole) {
    store::BookingRecord blank = store::BlankBooking();
    std::string bytes;
    for (int i = 0; i <= 32763; ++i) bytes.append(reinterpret_cast<const char*>(blank.bytes), 72);
    WriteFile(dir.path() / "FINORAK.B24", bytes);
    std::string books = Books();
    std::string said = Run("-j 2024 -g 1" + Camt("auszug_v02.xml"), 1);
    EXPECT_NE(said.find("Die Auszüge ergäben 5 neue Buchungen, hinter Buchung 32763 ist aber nur "
                        "Platz für 4"),
              std::string::npos)
        << said;
    EXPECT_TRUE(Books() == books);
}

}  // namespace

namespace {

// The screen the program shows after keys, run headless in the folder.
std::string ScreenAfter(const std::filesystem::path& folder, const std::string& keys) {
    WriteFile(folder / "keys.txt", keys + "{Dump}");
    std::filesystem::remove(folder / "screen.txt");
    auto run = testsupport::RunShell("cd '" + folder.string() +
                                     "' && '" FINORAK_SCRIPT_BINARY
                                     "' --keys keys.txt --dump screen.txt --date 2024-06-01");
    EXPECT_EQ(run.status, 250) << run.errors;  // the script ran out while the program waited
    std::string screens = ReadFile(folder / "screen.txt");
    return screens.substr(0, screens.find("\n----\n"));
}

TEST_F(ImportProgram, TheProgramShowsTheImportedBookingsAndFindsTheUnassigned) {
    Run("-j 2024 -g 1" + Rules("sparkasse.reg") + Camt("auszug_v02.xml"));
    // Year and directory at their defaults, then the menus.
    std::string income = ScreenAfter(dir.path(), "{Enter}{Enter}A{Enter}");
    EXPECT_NE(income.find("15.03.  H12/2.1    1     1000.00  19.00   159.66    840.34  Jürgen "
                          "Größer Honor"),
              std::string::npos)
        << income;
    std::string ledger =
        ScreenAfter(dir.path(), "{Enter}{Enter}A{Down}{Down}{Down}{Down}{Down}{Down}{Enter}1");
    for (const char* line : {
             "01.01.              Anfangsbestand                                      1000.00",
             "04.03.  12/1        Telefon                                   49.99      950.01",
             "15.03.  12/2.2      Café Simek Miete 500 EUR       500.00               2450.01",
             "20.03.  12/3        Storno Telekom Deutschland G    49.99               2500.00",
             "28.03.  12/4        Stadtwerke Musterstadt Absch             254.49     2245.51",
         })
        EXPECT_NE(ledger.find(line), std::string::npos) << line << "\n" << ledger;
    // "Fehler suchen" stops at the first booking without an account.
    std::string search = ScreenAfter(dir.path(), "{Enter}{Enter}B{Down}{Down}{Enter}x");
    EXPECT_NE(search.find("B U C H U N G   3"), std::string::npos) << search;
    EXPECT_NE(search.find("Café Simek Miete 500 EUR"), std::string::npos);
}

}  // namespace
