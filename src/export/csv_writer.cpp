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

void AppendRow(std::string& out, std::initializer_list<std::string> fields) {
    bool first = true;
    for (const std::string& field : fields) {
        if (!first) out += ';';
        out += CsvField(field);
        first = false;
    }
    out += kLineEnd;
}

// TT.MM.JJJJ for a stored date TT.MM.; a date of another form stays as stored.
std::string FullDate(const ExportBooking& booking, std::int16_t year) {
    if (booking.date.size() == 6 && booking.date[2] == '.' && booking.date[5] == '.')
        return platform::Cp437ToUtf8(booking.date) + std::to_string(year);
    return platform::Cp437ToUtf8(booking.date);
}

}  // namespace

std::string CsvOfBookings(const std::vector<ExportBooking>& bookings,
                          const store::MasterDataRecord& master, std::int16_t year) {
    std::string out(kByteOrderMark);
    AppendRow(out, {"Nr", "Beleg", "Art", "Datum", "Brutto", "MWSt-Satz", "MWSt", "Netto", "Konto",
                    "Kontoname", "Geldkonto", "Geldkontoname", "Buchungstext"});
    for (const ExportBooking& b : bookings) {
        AppendRow(out, {std::to_string(b.number), platform::Cp437ToUtf8(b.voucher), KindInWords(b),
                        FullDate(b, year), DecimalComma(b.gross), ShortDecimalComma(b.rate),
                        DecimalComma(b.split.tax), DecimalComma(b.split.net),
                        platform::Cp437ToUtf8(b.accountText),
                        platform::Cp437ToUtf8(AccountNameOf(master, b.account)),
                        platform::Cp437ToUtf8(b.moneyAccountText),
                        platform::Cp437ToUtf8(MoneyAccountNameOf(master, b.moneyAccount)),
                        platform::Cp437ToUtf8(b.text)});
    }
    return out;
}

}  // namespace exports
