#include "export/csv_writer.h"

#include <array>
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
    if (utf8.empty()) return false;
    switch (utf8[0]) {
        case '=':
        case '+':
        case '-':
        case '@':
        case '\t':
        case '\r': return true;
        default: return false;
    }
}

// A field as it stands in the file, appended: quoted, with its quotes
// doubled, where it holds a semicolon, a quote or a line end; with the
// apostrophe of SpreadsheetText in front where guard asks for it.
void AppendField(TextWriter& out, std::string_view field, bool guard) {
    bool quoted = NeedsQuotes(field);
    if (quoted) out.Add('"');
    if (guard && StartsFormula(field)) out.Add('\'');
    if (!quoted) {
        out.Add(field);
        return;
    }
    for (char ch : field) {
        if (ch == '"') out.Add('"');
        out.Add(ch);
    }
    out.Add('"');
}

bool IsAscii(std::string_view text) {
    for (char ch : text)
        if (static_cast<unsigned char>(ch) >= 0x80) return false;
    return true;
}

// The bytes of printable ASCII but a semicolon and a quote.
constexpr auto kPlainBytes = [] {
    std::array<bool, 256> plain{};
    for (int b = ' '; b <= '~'; ++b) plain[static_cast<std::size_t>(b)] = b != ';' && b != '"';
    return plain;
}();

// Printable ASCII without a semicolon or a quote: its own UTF-8 and a field
// without quotes, as most texts of the books are.
bool IsPlain(std::string_view text) {
    for (char ch : text)
        if (!kPlainBytes[static_cast<unsigned char>(ch)]) return false;
    return true;
}

// A text of the books (code page 437) as a guarded field; a text of plain
// ASCII is its own UTF-8.
void AppendBooksField(TextWriter& out, std::string_view cp437) {
    if (IsPlain(cp437)) {
        if (StartsFormula(cp437)) out.Add('\'');
        out.Add(cp437);
    } else if (IsAscii(cp437)) {
        AppendField(out, cp437, true);
    } else {
        std::string utf8;
        platform::AppendCp437AsUtf8(utf8, cp437);
        AppendField(out, utf8, true);
    }
}

}  // namespace

std::string SpreadsheetText(std::string utf8) {
    if (StartsFormula(utf8)) return "'" + utf8;
    return utf8;
}

void AppendCsvRow(std::string& text, std::initializer_list<std::string> fields) {
    TextWriter out(text);
    bool first = true;
    for (const std::string& field : fields) {
        if (!first) out.Add(';');
        AppendField(out, field, false);
        first = false;
    }
    out.Add(kLineEnd);
}

std::string CsvStart() { return std::string(kByteOrderMark); }

namespace {

// TT.MM.JJJJ for a stored date TT.MM.; a date of another form stays as stored.
void AppendFullDate(TextWriter& out, const ExportBooking& booking, std::string_view year) {
    std::string_view date = booking.Date();
    if (date.size() != 6 || date[2] != '.' || date[5] != '.') {
        AppendBooksField(out, date);
    } else if (IsPlain(date)) {
        out.Add(date);
        out.Add(year);
    } else {
        AppendField(out, platform::Cp437ToUtf8(date) + std::string(year), false);
    }
}

// The names of the accounts and money accounts as the fields of the file,
// made once for every row that names them.
struct AccountNames {
    std::vector<std::string> accounts, moneyAccounts;
    explicit AccountNames(const store::MasterDataRecord& master) {
        for (int a = 0; a < store::kAccountCount; ++a) {
            TextWriter name(accounts.emplace_back());
            AppendBooksField(name, AccountNameOf(master, a));
        }
        for (int m = 0; m <= store::kMoneyAccountCount; ++m) {
            TextWriter name(moneyAccounts.emplace_back());
            AppendBooksField(name, MoneyAccountNameOf(master, m));
        }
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

void CsvOfBookings(const std::vector<ExportBooking>& bookings,
                   const store::MasterDataRecord& master, std::int16_t year, TextWriter& out) {
    out.Add(kByteOrderMark);
    std::string heading;
    AppendCsvRow(heading, {"Nr", "Beleg", "Art", "Datum", "Brutto", "MWSt-Satz", "MWSt", "Netto",
                           "Konto", "Kontoname", "Geldkonto", "Geldkontoname", "Buchungstext"});
    out.Add(heading);
    AccountNames names(master);
    std::string yearText = std::to_string(year);
    double lastRate = 0;
    std::string rate;
    // A number with a decimal comma needs no quotes.
    for (const ExportBooking& b : bookings) {
        AppendNumber(out, b.number);
        out.Add(';');
        AppendBooksField(out, b.Voucher());
        out.Add(';');
        AppendField(out, KindInWords(b), true);
        out.Add(';');
        AppendFullDate(out, b, yearText);
        out.Add(';');
        AppendAmount(out, b.gross, ',');
        out.Add(';');
        // Few rates serve a year: the text of the last one is kept.
        if (b.rate != lastRate || rate.empty()) {
            lastRate = b.rate;
            rate = ShortDecimalComma(b.rate);
        }
        AppendField(out, rate, false);
        out.Add(';');
        AppendAmount(out, b.split.tax, ',');
        out.Add(';');
        AppendAmount(out, b.split.net, ',');
        out.Add(';');
        AppendBooksField(out, b.AccountText());
        out.Add(';');
        out.Add(names.Account(b.account));
        out.Add(';');
        AppendBooksField(out, b.MoneyAccountText());
        out.Add(';');
        out.Add(names.MoneyAccount(b.moneyAccount));
        out.Add(';');
        AppendBooksField(out, b.BookingText());
        out.Add(kLineEnd);
    }
}

}  // namespace exports
