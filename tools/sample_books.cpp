/*
 * Builds made-up master data and a year of bookings from fixed tables and repeatable pseudo-random
 * figures. YearEntries walks through the days of the year, collects an Entry for each business
 * event and sorts them by the day they were typed in. SampleBookings numbers the vouchers in that
 * order and has Booking turn each Entry into a record of text fields. SampleMasterData writes the
 * names behind the account, money account and text numbers that the entries use, so the tables and
 * the numbers in YearEntries must change together.
 */
#include "sample_books.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace tools {

namespace {

// These numbers count from 1 and give the position in kMoneyAccounts plus one, so the order there
// must match.
constexpr int kCash = 1;  // money accounts
constexpr int kBank = 2;
constexpr int kPostGiro = 3;
// Booking writes an empty field for this value instead of a 0.
constexpr int kNoMoneyAccount = 0;

struct Account {
    int number;
    std::string_view name;
};
// Income entries use 1 to 5, expense entries 61 to 73. Number 0, for transfers and private
// withdrawals, is not listed here because SampleMasterData names it separately.
constexpr Account kAccounts[] = {
    {1, "Buchverkauf Laden"},
    {2, "Schreibwaren"},
    {3, "Lieferungen Schulen"},
    {4, "Versandbuchhandel"},
    {5, "Zinsen, Sonstiges"},
    {61, "Wareneinkauf Bücher"_cp},
    {62, "Wareneinkauf Papier"},
    {63, "Miete"},
    {64, "Strom und Heizung"},
    {65, "Telefon"},
    {66, "Porto"},
    {67, "Bürobedarf"_cp},
    {68, "Werbung"},
    {69, "Versicherungen"},
    {70, "Kfz-Kosten"},
    {71, "Bankgebühren"_cp},
    {72, "Reisekosten"},
    {73, "Anschaffungen"},
};

struct MoneyAccount {
    std::string_view name;
    std::string_view openingBalance;
};
constexpr MoneyAccount kMoneyAccounts[] = {
    {"Kasse", "850.00"}, {"Girokonto Sparkasse", "12480.35"}, {"Postgirokonto", "2310.00"}};

// The standard texts, in the order the bookings use them.
enum SampleText : int {
    // Starts at 1 because the value is both the index into kTexts and the number of the standard
    // text in the master data.
    kWeekBooks = 1,
    kWeekPaper,
    kLibrary,
    kSchoolBooks,
    kMailOrder,
    kInterest,
    kBuyBooks,
    kBuyPaper,
    kRent,
    kPower,
    kPhone,
    kPostage,
    kOffice,
    kAdvert,
    kInsurance,
    kFuel,
    kBankFees,
    kTravel,
    kShelf,
    kTill,
    kCashToBank,
    kPostGiroToBank,
    kPrivate,
};
// Indexed by SampleText, so a new text needs its place in both lists. The empty entry 0 only keeps
// the index equal to the number.
constexpr std::string_view kTexts[] = {
    "",
    "Ladenkasse Bücher"_cp,
    "Ladenkasse Papier",
    "Stadtbücherei"_cp,
    "Schulbücher"_cp,
    "Versandbestellung",
    "Zinsen Sparbuch",
    "Wareneinkauf Bücher"_cp,
    "Wareneinkauf Papier",
    "Miete Laden",
    "Strom und Heizung",
    "Telefon",
    "Porto",
    "Bürobedarf"_cp,
    "Anzeige Zeitung",
    "Versicherung Laden",
    "Tanken",
    "Kontoführung"_cp,
    "Fahrt zur Buchmesse",
    "Bücherregal"_cp,
    "Registrierkasse",
    "Bareinzahlung Bank",
    "Umbuchung Postgiro",
    "Privatentnahme",
};

// A booking as it is typed in: on day entered of the year, for a voucher
// of day dated.
struct Entry {
    // Both days count from 0, which is January 1; entered is never before dated.
    int entered;
    int dated;
    bool income;
    // Gross and always positive; the direction is in income.
    std::int64_t cents;
    int rate;  // 15, 7 or 0
    int account;
    int moneyAccount;
    int text;
};

// The same figures every run: a small linear congruential generator.
class Figures {
  public:
    explicit Figures(int seed) : state_(static_cast<std::uint32_t>(seed)) {}
    // About typical cents, give or take spread per cent of it.
    std::int64_t Around(std::int64_t typical, int spread) {
        // The unsigned state wraps at 32 bits, which is well defined. The shift drops the lowest
        // bits, which repeat after very short periods in such a generator.
        state_ = state_ * 1664525u + 1013904223u;
        int offset = static_cast<int>((state_ >> 8) % 2001u) - 1000;  // -1000..1000
        // The offset is in thousandths and spread in hundredths, hence the division by 100000. For
        // 24000 cents and spread 20, the extremes are 24000 - 4800 = 19200 and 24000 + 4800 =
        // 28800.
        return typical + typical * spread * offset / 100000;
    }

  private:
    std::uint32_t state_;
};

// More books before Christmas, fewer in the summer holidays.
int SeasonPercent(unsigned month) {
    // January comes first, 100 is a normal month. In December 1900'00 becomes 1900'00 * 185 / 100
    // = 3515'00.
    constexpr int kPercent[] = {90, 85, 95, 100, 95, 90, 75, 80, 110, 100, 130, 185};
    return kPercent[month - 1];
}

// Writes cents with a point and two decimals: 31840 gives 318.40, and 5 gives 0.05. Needs an
// amount of zero or more, since the remainder of a negative one would carry a sign of its own.
std::string Amount(std::int64_t cents) {
    char text[24];
    std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(cents / 100),
                  static_cast<long long>(cents % 100));
    return text;
}

std::string Date(std::chrono::year_month_day day) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u.%02u.", static_cast<unsigned>(day.day()),
                  static_cast<unsigned>(day.month()));
    return text;
}

// Each call of Around moves the generator on, so adding, dropping or reordering one changes the
// amounts of all later entries of the year.
std::vector<Entry> YearEntries(int year) {
    using namespace std::chrono;
    const sys_days first = sys_days{std::chrono::year{year} / January / 1};
    // The distance between two New Year's Days, so leap years give 366.
    const int days =
        static_cast<int>((sys_days{std::chrono::year{year + 1} / January / 1} - first).count());
    Figures figures(year);
    std::vector<Entry> entries;
    auto add = [&entries, days](int dated, int late, bool income, std::int64_t cents, int rate,
                                int account, int money, int text) {
        // An entry typed in late stays within the year: a voucher of December 30 with late 5 is
        // entered on December 31.
        entries.push_back(
            {std::min(dated + late, days - 1), dated, income, cents, rate, account, money, text});
    };
    std::int64_t cashTaken = 0;  // the till's takings since the last deposit
    for (int d = 0; d < days; ++d) {
        year_month_day date{first + std::chrono::days{d}};
        unsigned month = static_cast<unsigned>(date.month());
        unsigned day = static_cast<unsigned>(date.day());
        unsigned weekday = std::chrono::weekday{first + std::chrono::days{d}}.iso_encoding();
        int season = SeasonPercent(month);
        bool quarterStart = month % 3 == 1;
        if (weekday == 6) {  // Saturday: the week's takings
            // Two variables, because the sums are needed again for cashTaken and so that books
            // draws its figure before paper.
            std::int64_t books = figures.Around(1900'00 * season / 100, 30);
            std::int64_t paper = figures.Around(420'00 * season / 100, 35);
            add(d, 0, true, books, 7, 1, kCash, kWeekBooks);
            add(d, 0, true, paper, 15, 2, kCash, kWeekPaper);
            cashTaken += books + paper;
        }
        if (weekday == 1 && cashTaken > 250'00) {  // Monday: the cash to the bank
            // Leaves at least 250'00 in the till and deposits whole multiples of 50'00. From
            // 2345'67 there are 2095'67 to spare, so 2050'00 goes to the bank.
            std::int64_t deposit = (cashTaken - 250'00) / 50'00 * 50'00;
            // A transfer is a pair of entries, out of one money account and into the other, with
            // the same amount, rate 0 and account 0, so it counts as neither income nor cost.
            add(d, 0, false, deposit, 0, 0, kCash, kCashToBank);
            add(d, 0, true, deposit, 0, 0, kBank, kCashToBank);
            // What stays in the till is not carried over; the next deposit is reckoned from new
            // takings alone.
            cashTaken = 0;
        }
        if (weekday == 2)  // the wholesaler's invoice, booked when it came
            add(d, 5, false, figures.Around(1450'00 * season / 100, 35), 7, 61, kBank, kBuyBooks);
        // Weeks are counted from January 1, not by the calendar. Paper falls in the even ones,
        // fuel in the odd ones.
        if (weekday == 4 && (d / 7) % 2 == 0)
            add(d, 3, false, figures.Around(330'00, 40), 15, 62, kBank, kBuyPaper);
        if (weekday == 5 && (d / 7) % 2 == 1)
            add(d, 0, false, figures.Around(62'00, 25), 15, 70, kCash, kFuel);
        // A weekday together with a span of seven days picks exactly one day a month: here the
        // first Monday, below the third Monday and the second Wednesday.
        if (weekday == 1 && day <= 7 && month != 8)
            add(d, 0, true, figures.Around(240'00, 45), 7, 4, kPostGiro, kMailOrder);
        if (weekday == 1 && day >= 15 && day <= 21)
            add(d, 0, true, figures.Around(260'00, 45), 7, 4, kPostGiro, kMailOrder);
        if (weekday == 3 && day >= 8 && day <= 14)
            add(d, 2, true, figures.Around(640'00, 40), 7, 3, kBank, kLibrary);
        if ((month == 8 || month == 9) && weekday == 4 && day <= 21)
            add(d, 4, true, figures.Around(2100'00, 30), 7, 3, kBank, kSchoolBooks);
        if (day == 1) {
            add(d, 0, false, 1450'00, 0, 63, kBank, kRent);
            add(d, 0, false, 1200'00, 0, 0, kBank, kPrivate);
        }
        if (day == 5)
            add(d, 1, false, figures.Around((month <= 3 || month >= 11 ? 240'00 : 130'00), 20), 15,
                64, kBank, kPower);
        if (day == 12) add(d, 2, false, figures.Around(96'00, 30), 15, 65, kBank, kPhone);
        if (day == 8 || day == 22)
            add(d, 0, false, figures.Around(38'00, 50), 0, 66, kCash, kPostage);
        if (day == 18) add(d, 0, false, figures.Around(35'00, 40), 0, 66, kPostGiro, kPostage);
        if (day == 20) add(d, 0, false, figures.Around(58'00, 60), 15, 67, kCash, kOffice);
        if (day == 15 && quarterStart) add(d, 0, false, 318'40, 0, 69, kBank, kInsurance);
        // The last month of each quarter; both sides of the giro transfer are needed here too.
        if (day == 28 && month % 3 == 0) {
            add(d, 0, false, figures.Around(27'00, 20), 0, 71, kBank, kBankFees);
            add(d, 0, false, 900'00, 0, 0, kPostGiro, kPostGiroToBank);
            add(d, 0, true, 900'00, 0, 0, kBank, kPostGiroToBank);
        }
        if (day == 10 && (month == 3 || month == 5 || month == 9 || month == 11 || month == 12))
            add(d, 0, false, figures.Around(260'00, 20), 15, 68, kBank, kAdvert);
        if (month == 10 && (day == 7 || day == 11))
            add(d, 14, false, 186'00, 0, 72, kNoMoneyAccount, kTravel);
        if (month == 3 && day == 16) add(d, 0, false, 1840'00, 15, 73, kBank, kShelf);
        if (month == 11 && day == 3) add(d, 6, false, 2395'00, 15, 73, kBank, kTill);
        if (month == 12 && day == 31)
            add(d, 0, true, figures.Around(210'00, 30), 0, 5, kBank, kInterest);
    }
    // Late entries were added under their voucher's day and must move back to the day of entry.
    // The sort has to be stable so that entries of one day keep their order and the two sides of a
    // transfer stay together.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.entered < b.entered; });
    return entries;
}

// The voucher carries the date of the event, not the day of entry, so dates in the finished list
// can run backwards. Fields not set here keep their content from BlankBooking.
store::BookingRecord Booking(const Entry& e, int year, std::int32_t voucher) {
    using namespace std::chrono;
    year_month_day date{sys_days{std::chrono::year{year} / January / 1} + days{e.dated}};
    store::BookingRecord record = store::BlankBooking();
    auto set = [&record](store::TextField field, std::string_view text) {
        store::SetField(record.bytes, field, text);
    };
    set(store::kVoucher, (e.income ? "E-" : "A-") + std::to_string(voucher));
    set(store::kKind, e.income ? "E" : "A");
    set(store::kDate, Date(date));
    set(store::kGrossAmount, Amount(e.cents));
    set(store::kVatRate, std::to_string(e.rate));
    set(store::kAccount, std::to_string(e.account));
    set(store::kMoneyAccount,
        e.moneyAccount == kNoMoneyAccount ? "" : std::to_string(e.moneyAccount));
    set(store::kBookingText, kTexts[e.text]);
    return record;
}

}  // namespace

store::MasterDataRecord SampleMasterData() {
    store::MasterDataRecord record{};
    auto set = [&record](store::TextField field, std::string_view text) {
        store::SetField(record.bytes, field, text);
    };
    set(store::kCompanyName, "Buchhandlung Lesezeichen, Inh. Karin Vogt, Kassel");
    set(store::kFullVatRate, "15");
    set(store::kReducedVatRate, "7");
    set(store::kPrinterCodes, "27/64/27/77");
    set(store::AccountName(0), "Neutrales Konto");
    for (const Account& account : kAccounts) set(store::AccountName(account.number), account.name);
    for (int m = 1; m <= static_cast<int>(std::size(kMoneyAccounts)); ++m) {
        set(store::MoneyAccountName(m), kMoneyAccounts[m - 1].name);
        set(store::MoneyAccountBalance(m), kMoneyAccounts[m - 1].openingBalance);
    }
    // Starts at 1 to pass over the empty entry.
    for (int t = 1; t < static_cast<int>(std::size(kTexts)); ++t)
        set(store::StandardText(t), kTexts[t]);
    return record;
}

std::vector<store::BookingRecord> SampleYear(int year) {
    // Works out the year once just for its length; SampleBookings then gets the same entries again
    // because the year is the seed.
    return SampleBookings(year, static_cast<std::int32_t>(YearEntries(year).size()));
}

// count must not be negative, as reserve would take it for a huge size. Past the end of the year
// the entries start again with the same dates and amounts, but new voucher numbers.
std::vector<store::BookingRecord> SampleBookings(int year, std::int32_t count) {
    std::vector<Entry> entries = YearEntries(year);
    std::vector<store::BookingRecord> bookings;
    bookings.reserve(static_cast<std::size_t>(count));
    std::int32_t vouchers[2] = {0, 0};  // expense, income
    for (std::int32_t n = 0; n < count; ++n) {
        const Entry& e = entries[static_cast<std::size_t>(n) % entries.size()];
        // Incomes and expenses are numbered separately, each from 1, so E-1 and A-1 both occur.
        bookings.push_back(Booking(e, year, ++vouchers[e.income ? 1 : 0]));
    }
    return bookings;
}

}  // namespace tools
