#include "export/csv_writer.h"

#include <cstdio>
#include <initializer_list>

#include "export/export_texts.h"
#include "platform/cp437.h"

namespace exports {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

// A field as it stands in the file: quoted, with its quotes doubled, where
// it holds a semicolon, a quote or a line end.
std::string CsvField(const std::string& field) {
    if (field.find_first_of(";\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (char ch : field) {
        if (ch == '"') quoted += '"';
        quoted += ch;
    }
    return quoted + '"';
}

std::string BooksText(const Text& cp437) { return SpreadsheetText(platform::Cp437ToUtf8(cp437)); }

}  // namespace

std::string SpreadsheetText(std::string utf8) {
    if (!utf8.empty() && std::string_view("=+-@\t\r").find(utf8[0]) != std::string_view::npos)
        return "'" + utf8;
    return utf8;
}

void AppendCsvRow(std::string& out, std::initializer_list<std::string> fields) {
    bool first = true;
    for (const std::string& field : fields) {
        if (!first) out += ';';
        out += CsvField(field);
        first = false;
    }
    out += kLineEnd;
}

std::string CsvStart() { return std::string(kByteOrderMark); }

namespace {

// TT.MM.JJJJ for a stored date TT.MM.; a date of another form stays as stored.
std::string FullDate(const ExportBooking& booking, std::int16_t year) {
    if (booking.date.size() == 6 && booking.date[2] == '.' && booking.date[5] == '.')
        return platform::Cp437ToUtf8(booking.date) + std::to_string(year);
    return BooksText(booking.date);
}

}  // namespace

std::string CsvOfBookings(const std::vector<ExportBooking>& bookings,
                          const store::MasterDataRecord& master, std::int16_t year) {
    std::string out = CsvStart();
    AppendCsvRow(out, {"Nr", "Beleg", "Art", "Datum", "Brutto", "MWSt-Satz", "MWSt", "Netto",
                       "Konto", "Kontoname", "Geldkonto", "Geldkontoname", "Buchungstext"});
    for (const ExportBooking& b : bookings) {
        AppendCsvRow(
            out, {std::to_string(b.number), BooksText(b.voucher), SpreadsheetText(KindInWords(b)),
                  FullDate(b, year), DecimalComma(b.gross), ShortDecimalComma(b.rate),
                  DecimalComma(b.split.tax), DecimalComma(b.split.net), BooksText(b.accountText),
                  BooksText(AccountNameOf(master, b.account)), BooksText(b.moneyAccountText),
                  BooksText(MoneyAccountNameOf(master, b.moneyAccount)), BooksText(b.text)});
    }
    return out;
}

}  // namespace exports
