#include "export/csv_writer.h"

#include <cstdio>
#include <initializer_list>

#include "export/export_texts.h"
#include "platform/cp437.h"

namespace exports {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

bool NeedsQuotes(std::string_view field) {
    for (char ch : field)
        if (ch == ';' || ch == '"' || ch == '\r' || ch == '\n') return true;
    return false;
}

bool StartsFormula(std::string_view utf8) {
    return !utf8.empty() && std::string_view("=+-@\t\r").find(utf8[0]) != std::string_view::npos;
}

// A field as it stands in the file, appended: quoted, with its quotes
// doubled, where it holds a semicolon, a quote or a line end; with the
// apostrophe of SpreadsheetText in front where guard asks for it.
void AppendField(std::string& out, std::string_view field, bool guard) {
    bool quoted = NeedsQuotes(field);
    if (quoted) out += '"';
    if (guard && StartsFormula(field)) out += '\'';
    if (!quoted) {
        out += field;
        return;
    }
    for (char ch : field) {
        if (ch == '"') out += '"';
        out += ch;
    }
    out += '"';
}

bool IsAscii(std::string_view text) {
    for (char ch : text)
        if (static_cast<unsigned char>(ch) >= 0x80) return false;
    return true;
}

// Printable ASCII without a semicolon or a quote: its own UTF-8 and a field
// without quotes, as most texts of the books are.
bool IsPlain(std::string_view text) {
    for (char ch : text)
        if (ch < ' ' || ch > '~' || ch == ';' || ch == '"') return false;
    return true;
}

// A text of the books (code page 437) as a guarded field; a text of plain
// ASCII is its own UTF-8.
void AppendBooksField(std::string& out, std::string_view cp437) {
    if (IsPlain(cp437)) {
        if (StartsFormula(cp437)) out += '\'';
        out += cp437;
    } else if (IsAscii(cp437))
        AppendField(out, cp437, true);
    else
        AppendField(out, platform::Cp437ToUtf8(cp437), true);
}

}  // namespace

std::string SpreadsheetText(std::string utf8) {
    if (StartsFormula(utf8)) return "'" + utf8;
    return utf8;
}

void AppendCsvRow(std::string& out, std::initializer_list<std::string> fields) {
    bool first = true;
    for (const std::string& field : fields) {
        if (!first) out += ';';
        AppendField(out, field, false);
        first = false;
    }
    out += kLineEnd;
}

std::string CsvStart() { return std::string(kByteOrderMark); }

namespace {

// TT.MM.JJJJ for a stored date TT.MM.; a date of another form stays as stored.
void AppendFullDate(std::string& out, const ExportBooking& booking, std::int16_t year) {
    if (booking.date.size() != 6 || booking.date[2] != '.' || booking.date[5] != '.') {
        AppendBooksField(out, booking.date);
    } else if (IsPlain(booking.date)) {
        out += booking.date;
        AppendNumber(out, year);
    } else {
        AppendField(out, platform::Cp437ToUtf8(booking.date) + std::to_string(year), false);
    }
}

// The names of the accounts and money accounts as the fields of the file,
// made once for every row that names them.
struct AccountNames {
    std::vector<std::string> accounts, moneyAccounts;
    explicit AccountNames(const store::MasterDataRecord& master) {
        for (int a = 0; a < store::kAccountCount; ++a)
            AppendBooksField(accounts.emplace_back(), AccountNameOf(master, a));
        for (int m = 0; m <= store::kMoneyAccountCount; ++m)
            AppendBooksField(moneyAccounts.emplace_back(), MoneyAccountNameOf(master, m));
    }
    std::string_view Account(std::int32_t account) const {
        return account >= 0 && account < store::kAccountCount
                   ? std::string_view(accounts[static_cast<std::size_t>(account)])
                   : std::string_view();
    }
    std::string_view MoneyAccount(std::int32_t m) const {
        return m >= 1 && m <= store::kMoneyAccountCount
                   ? std::string_view(moneyAccounts[static_cast<std::size_t>(m)])
                   : std::string_view();
    }
};

}  // namespace

std::string CsvOfBookings(const std::vector<ExportBooking>& bookings,
                          const store::MasterDataRecord& master, std::int16_t year) {
    std::string out = CsvStart();
    AppendCsvRow(out, {"Nr", "Beleg", "Art", "Datum", "Brutto", "MWSt-Satz", "MWSt", "Netto",
                       "Konto", "Kontoname", "Geldkonto", "Geldkontoname", "Buchungstext"});
    AccountNames names(master);
    // About 120 bytes a row.
    out.reserve(out.size() + 128 * bookings.size());
    // A number with a decimal comma needs no quotes.
    for (const ExportBooking& b : bookings) {
        AppendNumber(out, b.number);
        out += ';';
        AppendBooksField(out, b.voucher);
        out += ';';
        AppendField(out, KindInWords(b), true);
        out += ';';
        AppendFullDate(out, b, year);
        out += ';';
        AppendAmount(out, b.gross, ',');
        out += ';';
        AppendField(out, ShortDecimalComma(b.rate), false);
        out += ';';
        AppendAmount(out, b.split.tax, ',');
        out += ';';
        AppendAmount(out, b.split.net, ',');
        out += ';';
        AppendBooksField(out, b.accountText);
        out += ';';
        out += names.Account(b.account);
        out += ';';
        AppendBooksField(out, b.moneyAccountText);
        out += ';';
        out += names.MoneyAccount(b.moneyAccount);
        out += ';';
        AppendBooksField(out, b.text);
        out += kLineEnd;
    }
    return out;
}

}  // namespace exports
