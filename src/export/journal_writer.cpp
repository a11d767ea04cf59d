#include "export/journal_writer.h"

#include <cstdio>
#include <map>

#include "export/export_texts.h"
#include "platform/cp437.h"
#include "store/number_texts.h"

namespace exports {

namespace {

// The top accounts and the accounts that stand for no account of the books.
constexpr std::string_view kMoneyTop = "Geld";
constexpr std::string_view kIncomeTop = "Einnahmen";
constexpr std::string_view kExpenseTop = "Ausgaben";
constexpr std::string_view kTaxTop = "Steuern";
constexpr std::string_view kClearing = "Verrechnung:Geldtransit";
constexpr std::string_view kNoMoneyAccount = "Geld:ohne Geldkonto";
constexpr std::string_view kNoKind = "Verrechnung:ohne Art";
constexpr std::string_view kOpening = "Eigenkapital:Eröffnungssalden";

// Account types of hledger: asset, liability, equity, revenue, expense.
enum class AccountType { Asset, Liability, Equity, Revenue, Expense };

char TypeLetter(AccountType type) {
    switch (type) {
        case AccountType::Asset: return 'A';
        case AccountType::Liability: return 'L';
        case AccountType::Equity: return 'E';
        case AccountType::Revenue: return 'R';
        case AccountType::Expense: return 'X';
    }
    return 'A';
}

int DaysInMonth(int month, std::int16_t year) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// "JJJJ-" of the year.
std::string YearText(std::int16_t year) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-", year);
    return text;
}

// A date key within the year: the day is brought into its month, since a
// journal knows no 31 February. yearText is YearText(year).
void AppendJournalDate(TextWriter& out, int bookedDay, int bookedMonth, std::int16_t year,
                       std::string_view yearText, bool& moved) {
    int month = bookedMonth < 1 ? 1 : bookedMonth > 12 ? 12 : bookedMonth;
    int last = DaysInMonth(month, year);
    int day = bookedDay < 1 ? 1 : bookedDay > last ? last : bookedDay;
    moved = day != bookedDay || month != bookedMonth;
    out.Add(yearText);
    const char date[] = {static_cast<char>('0' + month / 10), static_cast<char>('0' + month % 10),
                         '-', static_cast<char>('0' + day / 10), static_cast<char>('0' + day % 10)};
    out.Add(std::string_view(date, sizeof date));
}

// A voucher or booking text in a transaction's first line, appended: a ";"
// would start a comment there and a ")" end the code, control bytes end the
// line.
void AppendHeadingText(TextWriter& out, std::string_view text) {
    // Most texts are printable ASCII without either sign: their own UTF-8.
    std::size_t plain = 0;
    while (plain < text.size() && text[plain] >= ' ' && text[plain] <= '~' && text[plain] != ';' &&
           text[plain] != ')')
        ++plain;
    out.Add(text.substr(0, plain));
    for (char stored : text.substr(plain)) {
        char32_t glyph = platform::kCp437Glyphs[static_cast<unsigned char>(stored)];
        auto ch = static_cast<char>(glyph);
        auto byte = static_cast<unsigned char>(ch);
        if (glyph >= 0x80)
            out.Add(platform::Cp437GlyphAsUtf8(stored));
        else if (ch == ';')
            out.Add(',');
        else if (ch == ')')
            out.Add(']');
        else if (byte < 32 || byte == 127)
            out.Add(' ');
        else
            out.Add(ch);
    }
}

struct Posting {
    const std::string* account;
    double amount;
};

struct Journal {
    std::map<std::string, AccountType> accounts;  // every account used, declared in order
    std::string currency;
    std::string yearText;  // YearText of the books' year
    // The accounts of the bookings of no kind and of the neutral account,
    // declared on first use.
    const std::string* noKind = nullptr;
    const std::string* clearing = nullptr;
    // The names of the money accounts (0 for none) and of the accounts
    // -1..120 (-1 for every number below 0) per kind, made once each.
    const std::string* moneyAccounts[store::kMoneyAccountCount + 1] = {};
    const std::string* bookingAccounts[2][store::kAccountCount + 1] = {};
    std::map<std::pair<double, bool>, const std::string*> taxAccounts;

    // The amounts with two decimals and a point, as both tools read them.
    void AppendAmount(TextWriter& out, double value) const {
        exports::AppendAmount(out, value, '.');
        out.Add(' ');
        out.Add(currency);
    }
    std::string Amount(double value) const {
        std::string text;
        {
            TextWriter out(text);
            AppendAmount(out, value);
        }
        return text;
    }

    const std::string& Use(const std::string& account, AccountType type) {
        return accounts.emplace(account, type).first->first;
    }
};

std::string Joined(std::string_view top, const std::string& name) {
    return std::string(top) + ":" + SafeAccountName(name);
}

std::string MoneyAccountOf(std::int32_t moneyAccount, const store::MasterDataRecord& master) {
    Text name = MoneyAccountNameOf(master, moneyAccount);
    if (name.empty()) return std::string(kNoMoneyAccount);
    return Joined(kMoneyTop, std::to_string(moneyAccount) + " " + platform::Cp437ToUtf8(name));
}

std::string BookingAccountOf(const ExportBooking& b, const store::MasterDataRecord& master,
                             bool income) {
    Text name = AccountNameOf(master, b.account);
    std::string label = b.account < 0 ? "ohne Nummer" : std::to_string(b.account);
    if (!name.empty()) label += " " + platform::Cp437ToUtf8(name);
    return Joined(income ? kIncomeTop : kExpenseTop, label);
}

std::string TaxAccountOf(double rate, bool income) {
    return Joined(kTaxTop, std::string(income ? "Umsatzsteuer " : "Vorsteuer ") +
                               ShortDecimalComma(rate) + " %");
}

// The accounts of a booking, each name made and declared on its first use.
const std::string* MoneyPosting(Journal& journal, std::int32_t moneyAccount,
                                const store::MasterDataRecord& master) {
    bool named = moneyAccount >= 1 && moneyAccount <= store::kMoneyAccountCount;
    const std::string*& known = journal.moneyAccounts[named ? moneyAccount : 0];
    if (known == nullptr)
        known = &journal.Use(MoneyAccountOf(moneyAccount, master), AccountType::Asset);
    return known;
}

const std::string* BookingPosting(Journal& journal, const ExportBooking& b,
                                  const store::MasterDataRecord& master, bool income) {
    AccountType type = income ? AccountType::Revenue : AccountType::Expense;
    // A number beyond the last account has a label of its own.
    if (b.account >= store::kAccountCount)
        return &journal.Use(BookingAccountOf(b, master, income), type);
    const std::string*& known =
        journal.bookingAccounts[income ? 1 : 0][b.account < 0 ? 0 : b.account + 1];
    if (known == nullptr) known = &journal.Use(BookingAccountOf(b, master, income), type);
    return known;
}

const std::string* TaxPosting(Journal& journal, double rate, bool income) {
    const std::string*& known = journal.taxAccounts[{rate, income}];
    if (known == nullptr)
        known = &journal.Use(TaxAccountOf(rate, income),
                             income ? AccountType::Liability : AccountType::Asset);
    return known;
}

// The postings of a booking, each account declared on its first use; their count.
std::size_t PostingsOf(Journal& journal, const ExportBooking& b,
                       const store::MasterDataRecord& master, Posting (&postings)[3]) {
    bool income = b.Kind() != "A";
    // A booking of neither kind is in no table of the program: it stays
    // apart from the income and the expense accounts.
    bool ofAKind = b.Kind() == "E" || b.Kind() == "A";
    double sign = income ? 1 : -1;
    // The journal balances to the cent: the gross as written, the tax as
    // what remains of it beside the net.
    double gross = b.gross;
    double tax = store::RoundDecimal(b.split.tax, 2);
    std::size_t count = 0;
    postings[count++] = {MoneyPosting(journal, b.moneyAccount, master), sign * gross};
    if (!ofAKind) {
        if (journal.noKind == nullptr)
            journal.noKind = &journal.Use(std::string(kNoKind), AccountType::Asset);
        postings[count++] = {journal.noKind, -sign * gross};
    } else if (b.account == 0) {
        if (journal.clearing == nullptr)
            journal.clearing = &journal.Use(std::string(kClearing), AccountType::Asset);
        postings[count++] = {journal.clearing, -sign * gross};
    } else {
        postings[count++] = {BookingPosting(journal, b, master, income), -sign * b.split.net};
        if (tax != 0) postings[count++] = {TaxPosting(journal, b.rate, income), -sign * tax};
    }
    return count;
}

void AddTransaction(Journal& journal, TextWriter& out, const ExportBooking& b,
                    const store::MasterDataRecord& master, std::int16_t year) {
    Posting postings[3];
    std::size_t count = PostingsOf(journal, b, master, postings);
    bool moved = false;
    AppendJournalDate(out, b.day, b.month, year, journal.yearText, moved);
    if (!b.Voucher().empty()) {
        out.Add(" (");
        AppendHeadingText(out, b.Voucher());
        out.Add(')');
    }
    out.Add(' ');
    AppendHeadingText(out, b.BookingText());
    out.Add("\n    ; Buchung Nr. ");
    AppendNumber(out, b.number);
    if (moved) out.Add(", Datum im Beleg " + platform::Cp437ToUtf8(b.Date()));
    out.Add('\n');
    for (std::size_t k = 0; k < count; ++k) {
        out.Add("    ");
        out.Add(*postings[k].account);
        out.Add("  ");
        journal.AppendAmount(out, postings[k].amount);
        out.Add('\n');
    }
    out.Add('\n');
}

// Every named money account opened with its balance at the first day,
// against the equity of the opening balances.
void AddOpening(Journal& journal, std::string& out, const store::MasterDataRecord& master,
                const JournalBooks& books) {
    std::string postings;
    double total = 0;
    for (int m = 1; m <= store::kMoneyAccountCount; ++m) {
        if (MoneyAccountNameOf(master, m).empty()) continue;
        double balance = store::RoundDecimal(books.opening.account[m], 2);
        total += balance;
        postings += "    " + journal.Use(MoneyAccountOf(m, master), AccountType::Asset) + "  " +
                    journal.Amount(balance) + "\n";
    }
    if (postings.empty()) return;
    bool moved = false;
    TextWriter date(out);
    AppendJournalDate(date, books.firstKey % 100, books.firstKey / 100, books.year,
                      journal.yearText, moved);
    date.Add(" Eröffnungssalden\n    ; Kontostände der Geldkonten zu Beginn des Zeitraums\n" +
             postings + "    " + journal.Use(std::string(kOpening), AccountType::Equity) + "  " +
             journal.Amount(-store::RoundDecimal(total, 2)) + "\n\n");
}

}  // namespace

std::string SafeAccountName(const std::string& utf8) {
    std::string safe;
    for (char ch : utf8) {
        auto byte = static_cast<unsigned char>(ch);
        // Control bytes, a part separator, a comment, a virtual or balanced
        // posting's brackets, and the signs that start an amount or a price.
        if (byte < 32 || byte == 127 || ch == ':' || ch == ';' || ch == '(' || ch == ')' ||
            ch == '[' || ch == ']' || ch == '@' || ch == '=' || ch == '*' || ch == '!')
            ch = ' ';
        if (ch == ' ' && (safe.empty() || safe.back() == ' ')) continue;
        safe += ch;
    }
    while (!safe.empty() && safe.back() == ' ') safe.pop_back();
    return safe.empty() ? "ohne Namen" : safe;
}

void JournalOfBookings(const std::vector<ExportBooking>& bookings,
                       const store::MasterDataRecord& master, const JournalBooks& books,
                       TextWriter& out) {
    Journal journal;
    journal.currency = books.currency;
    journal.yearText = YearText(books.year);
    // Every account is declared before the first transaction: the opening
    // and the postings of every booking name them all first.
    std::string opening;
    AddOpening(journal, opening, master, books);
    for (const ExportBooking& b : bookings) {
        Posting postings[3];
        PostingsOf(journal, b, master, postings);
    }

    std::string heading = "; FINORAK: Buchungen des Jahres " + std::to_string(books.year) + "\n\n";
    heading += "commodity " + books.currency + "\n    format 1000.00 " + books.currency + "\n\n";
    out.Add(heading);
    for (const auto& [account, type] : journal.accounts)
        out.Add("account " + account + "\n    ; type: " + TypeLetter(type) + "\n");
    if (!journal.accounts.empty()) out.Add('\n');
    out.Add(opening);
    for (const ExportBooking& b : bookings) AddTransaction(journal, out, b, master, books.year);
}

}  // namespace exports
