// finorak-bookings, the bookshop's year for trying the program out: books
// the program takes without a single faulty booking, with something for
// every report, and never written over books that are there.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "bookings/booking_check.h"
#include "store/data_state.h"
#include "store/number_texts.h"
#include "store/records.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Runs in the current directory, so without -d the books land in the test's temporary directory.
testsupport::ShellRun RunTool(const std::string& arguments) {
    return testsupport::RunShell(std::string(FINORAK_BOOKINGS_BINARY) + " " + arguments);
}

// Names of files and directories at the top level. A set, because the directory is read in no
// particular order.
std::set<std::string> FilesHere() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.insert(entry.path().filename());
    return names;
}

TEST(SampleBooks, AreAYearThatTheCheckTakesWithSomethingForEveryReport) {
    testsupport::TempDir dir;
    testsupport::ShellRun run = RunTool("-j 1993");
    ASSERT_EQ(run.status, 0) << run.errors;
    // Equality, not inclusion: a leftover temporary file or a log would fail the test.
    EXPECT_EQ(FilesHere(), (std::set<std::string>{"FINORAK.B93", "FINORAK.STD"}));
    std::string master = testsupport::ReadFile("FINORAK.STD");
    std::string bookings = testsupport::ReadFile("FINORAK.B93");
    ASSERT_EQ(master.size(), store::kMasterDataSize);
    ASSERT_EQ(bookings.size() % store::kBookingSize, 0u);
    // The first record of the file is not a booking. The count is one less than the records, and
    // booking n begins at n times the record size.
    std::size_t count = bookings.size() / store::kBookingSize - 1;
    EXPECT_NE(run.output.find(std::to_string(count) + " Buchungen angelegt."), std::string::npos)
        << run.output;

    store::MasterDataRecord masterData;
    std::copy(master.begin(), master.end(), masterData.bytes);
    // MasterField reads through this global pointer, which now points to a local variable. It is
    // reset at the end of the test, before that variable goes.
    store::MasterData = &masterData;
    EXPECT_NE(store::MasterField(store::kCompanyName), "");
    EXPECT_EQ(store::MasterField(store::kFullVatRate), "15");
    EXPECT_EQ(store::MasterField(store::kReducedVatRate), "7");
    for (int m = 1; m <= 3; ++m) {
        SCOPED_TRACE(m);
        EXPECT_NE(store::MasterField(store::MoneyAccountName(m)), "");
        double balance = 0;
        // The text must parse as a number before its value is looked at; the reports need an
        // opening balance they can reckon with.
        EXPECT_TRUE(
            store::ParseDecimal(store::MasterField(store::MoneyAccountBalance(m)), balance));
        EXPECT_GT(balance, 0);
    }
    EXPECT_NE(store::MasterField(store::StandardText(10)), "");

    std::set<std::string> months, kinds, rates, accounts, moneyAccounts, texts;
    int outOfOrder = 0;
    int lastKey = 0;
    for (std::size_t n = 1; n <= count; ++n) {
        // ValidateBooking and BookingField both work on the shared BookingBuffer, so the record
        // has to be copied there before either is called.
        std::copy_n(bookings.begin() + static_cast<std::ptrdiff_t>(n * store::kBookingSize),
                    store::kBookingSize, store::BookingBuffer.bytes);
        // Stops at the first faulty booking, since the lines below cut the date apart and convert
        // it without a check of their own.
        ASSERT_EQ(bookings::ValidateBooking(), 0) << "booking " << n;
        Text date = store::BookingField(store::kDate);
        // Makes day and month comparable as one number: "17.05." gives 17 + 500 = 517. A following
        // "03.04." gives 403, is smaller and counts as out of order. The comparison is with the
        // booking just before, not with the latest date so far.
        int key = std::stoi(date.substr(0, 2)) + 100 * std::stoi(date.substr(3, 2));
        outOfOrder += key < lastKey;
        lastKey = key;
        months.insert(date.substr(3, 2));
        kinds.insert(store::BookingField(store::kKind));
        rates.insert(store::BookingField(store::kVatRate));
        accounts.insert(store::BookingField(store::kAccount));
        moneyAccounts.insert(store::BookingField(store::kMoneyAccount));
        texts.insert(store::BookingField(store::kBookingText));
    }
    EXPECT_GE(count, 300u);
    EXPECT_EQ(months.size(), 12u);
    EXPECT_EQ(kinds, (std::set<std::string>{"A", "E"}));
    EXPECT_EQ(rates, (std::set<std::string>{"0", "7", "15"}));
    // The empty text belongs to the set: some bookings name no money account, and the check takes
    // them too.
    EXPECT_EQ(moneyAccounts, (std::set<std::string>{"", "1", "2", "3"}));
    // Every named account has bookings, so that no account's table is empty.
    for (int account = 0; account < store::kAccountCount; ++account) {
        bool named = !store::MasterField(store::AccountName(account)).empty();
        // Works in both directions: a named account must occur in the bookings, and one without a
        // name must not.
        EXPECT_EQ(accounts.count(std::to_string(account)), named ? 1u : 0u) << account;
    }
    // Every booking text is a standard text.
    std::set<std::string> standardTexts;
    for (int t = 1; t <= store::kStandardTextCount; ++t)
        standardTexts.insert(store::MasterField(store::StandardText(t)));
    // Looks up the texts in use, so a standard text that no booking has would not fail here.
    for (const std::string& text : texts) EXPECT_EQ(standardTexts.count(text), 1u) << text;
    // Typed in as the vouchers came, not all in date order: the sort has work.
    EXPECT_GT(outOfOrder, 10);
    store::MasterData = nullptr;
}

TEST(SampleBooks, NeverWriteOverBooksAndSpeakGerman) {
    testsupport::TempDir dir;
    // Three bookings give four records, counting the leading one. This also shows that a two-digit
    // year is taken.
    ASSERT_EQ(RunTool("-j 93 -n 3").status, 0);
    EXPECT_EQ(testsupport::ReadFile("FINORAK.B93").size(), 4 * store::kBookingSize);
    std::string master = testsupport::ReadFile("FINORAK.STD");
    fs::create_directory("neu");
    // Empty files are enough, because it is their presence that must stop the tool and not their
    // content. A log without its books counts as well.
    testsupport::WriteFile("neu/FINORAK.P94", "");
    testsupport::WriteFile("neu/FINORAK.B96", "");
    // Status 2 answers an option that is missing or has a bad value, status 1 books that cannot be
    // made, among them those for the year 1850. The rows for 1995 and 1850 use years of which
    // "neu" holds no file, so nothing but the value can be the reason for the refusal.
    const struct {
        const char* arguments;
        int status;
        const char* message;
    } cases[] = {
        {"-j 1993", 1, "FINORAK.STD gibt es schon; vorhandene Bücher bleiben, wie sie sind."},
        {"-d neu -j 1996", 1,
         "FINORAK.B96 gibt es schon; vorhandene Bücher bleiben, wie sie sind."},
        {"-d neu -j 1994", 1,
         "FINORAK.P94 gibt es schon; vorhandene Bücher bleiben, wie sie sind."},
        {"-d fehlt -j 1994", 1, "lässt sich nicht schreiben (Fehler 3)."},
        {"-d neu -j 1995 -n 32768", 2, "finorak-bookings: Ungültiger Wert für --anzahl"},
        {"-d neu", 2, "finorak-bookings: Die Angabe --jahr fehlt."},
        {"-d neu -j 1850", 1, "finorak-bookings: -j 1850: kein gültiges Jahr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        testsupport::ShellRun run = RunTool(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
    // After all the refusals the first books are as they were, and nothing new lies beside them.
    EXPECT_EQ(testsupport::ReadFile("FINORAK.B93").size(), 4 * store::kBookingSize);
    EXPECT_EQ(testsupport::ReadFile("FINORAK.STD"), master);
    EXPECT_EQ(FilesHere(), (std::set<std::string>{"FINORAK.B93", "FINORAK.STD", "neu"}));

    // Help and version write no file.
    testsupport::ShellRun help = RunTool("--help");
    // Help is a success and goes to standard output, unlike the refusals above, whose text is
    // looked for in the errors.
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("Aufruf: finorak-bookings"), std::string::npos) << help.output;
    EXPECT_EQ(RunTool("--version").output, "finorak-bookings (FINORAK) 1.0\n");
    EXPECT_EQ(FilesHere(), (std::set<std::string>{"FINORAK.B93", "FINORAK.STD", "neu"}));
}

}  // namespace
