#include "export/datev_writer.h"

#include <cmath>
#include <cstdio>

#include "export/datev_layout.h"
#include "export/export_texts.h"
#include "platform/cp437.h"
#include "reports/rate_classes.h"
#include "store/number_texts.h"

namespace exports {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// A text field: quoted, a quote inside doubled, control bytes as blanks,
// cut to its length.
void AppendQuotedText(std::string& line, const std::string& cp1252, std::size_t length) {
    line += '"';
    std::size_t n = 0;
    for (char ch : cp1252) {
        if (n++ == length) break;
        auto byte = static_cast<unsigned char>(ch);
        if (byte < 32 || byte == 127) ch = ' ';
        if (ch == '"') line += '"';
        line += ch;
    }
    line += '"';
}

void AppendField(std::string& out, int n, const std::string& value) {
    if (n > 1) out += ';';
    const DatevField& field = DatevBookingField(n);
    if (field.type == DatevType::Text)
        AppendQuotedText(out, value, field.length);
    else
        out += value;
}

// The fields behind the booking text, which the books never fill, and the
// line end: the same for every line.
const std::string& EmptyTail() {
    static const std::string tail = [] {
        std::string text;
        for (int n = kFieldBookingText + 1; n <= kDatevBookingFields; ++n) AppendField(text, n, "");
        return text + std::string(kLineEnd);
    }();
    return tail;
}

// A line of fields; text fields left empty stand as "", others as nothing.
// Every booking passes here: the line is appended to the batch in place.
void AppendBookingLine(std::string& out, const std::string (&values)[kFieldBookingText + 1]) {
    for (int n = 1; n <= kFieldBookingText; ++n) AppendField(out, n, values[n]);
    out += EmptyTail();
}

int DaysInMonth(int month, std::int16_t year) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// JJJJMMTT of a period key, its day brought into its month.
std::string HeaderDate(std::int16_t year, std::int16_t key) {
    int month = key / 100, day = key % 100;
    if (day > DaysInMonth(month, year)) day = DaysInMonth(month, year);
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
    return text;
}

std::string HeaderLine(const AccountAssignment& a, const DatevBatch& batch) {
    std::string chart = a.chart == "SKR03" ? "03" : a.chart == "SKR04" ? "04" : "";
    std::string year = std::to_string(batch.year);
    std::string fields[kDatevHeaderFields + 1] = {
        "",
        "\"EXTF\"",  // 1 the batch comes from another program than DATEV's
        "700",       // 2 header version
        "21",        // 3 category: booking batch
        "\"Buchungsstapel\"",
        "13",  // 5 format version
        batch.created,
        "",        // 7 imported: DATEV's own
        "\"RE\"",  // 8 origin
        "\"FINORAK\"",
        "\"\"",  // 10 imported by
        std::to_string(a.adviser),
        std::to_string(a.client),
        year + "0101",  // 13 the financial year starts with the calendar year
        std::to_string(a.accountLength),
        HeaderDate(batch.year, batch.firstKey),
        HeaderDate(batch.year, batch.lastKey),
        "\"FINORAK " + year + "\"",
        "\"\"",  // 18 dictation mark
        "1",     // 19 booking type: financial accounting
        "0",     // 20 accounting purpose: none in particular
        "0",     // 21 not fixed: the adviser checks the batch first
        "\"EUR\"",
        "",      // 23 reserved
        "\"\"",  // 24 derivative mark
        "",      // 25 reserved
        "",      // 26 reserved
        "\"" + chart + "\"",
        "",      // 28 sector solution
        "",      // 29 reserved
        "\"\"",  // 30 reserved
        "\"\"",  // 31 application information
    };
    std::string line;
    for (int n = 1; n <= kDatevHeaderFields; ++n) line += (n > 1 ? ";" : "") + fields[n];
    return line + std::string(kLineEnd);
}

std::string HeadingLine() {
    std::string line;
    for (int n = 1; n <= kDatevBookingFields; ++n)
        line +=
            (n > 1 ? ";" : "") + Cp1252OfCp437(platform::Utf8ToCp437(DatevBookingField(n).heading));
    return line + std::string(kLineEnd);
}

// The voucher as DATEV's first voucher field takes it: letters, digits and
// $ % & * + - / _; any other character becomes "_".
Text VoucherField(std::string_view voucher, bool& changed) {
    Text field(voucher);
    changed = false;
    for (char& ch : field) {
        if (IsLetterOrDigit(ch) || std::string_view("$%&*+-/_").find(ch) != std::string_view::npos)
            continue;
        ch = '_';
        changed = true;
    }
    return field;
}

class BatchWriter {
  public:
    BatchWriter(const store::MasterDataRecord& master, const AccountAssignment& a,
                const DatevBatch& batch, DatevResult& result)
        : a_(a), batch_(batch), result_(result) {
        store::ParseDecimal(store::GetField(master.bytes, store::kReducedVatRate), reduced_);
        store::ParseDecimal(store::GetField(master.bytes, store::kFullVatRate), full_);
        result_.converted = BooksCurrency(batch.year, a) == "DM";
    }

    // Room for the whole batch at once: a year of bookings is some megabytes.
    void Start(std::size_t bookings) {
        lines_.reserve(bookings * (EmptyTail().size() + 160) + 4096);
        lines_ += HeaderLine(a_, batch_);
        lines_ += HeadingLine();
    }

    void Add(const ExportBooking& b) {
        std::string values[kFieldBookingText + 1];
        std::string before = "Buchung Nr. " + std::to_string(b.number) + ": ";
        bool income = b.Kind() == "E";
        if (!income && b.Kind() != "A") return Refuse(before + "Art weder E noch A");
        if (b.month < 1 || b.month > 12 || b.day < 1 || b.day > DaysInMonth(b.month, batch_.year))
            return Refuse(before + "Datum " + platform::Cp437ToUtf8(b.Date()) +
                          " ist kein Tag des Jahres");
        std::string money, contra;
        if (!MoneyAccountNumber(b, before, money) || !ContraAccountNumber(b, before, contra))
            return;
        if (money == contra)
            return Refuse(before + "neutrales Konto ohne Geldkonto bewegt weder Geld noch Konten");
        std::string key;
        if (!TaxKey(b, income, before, key)) return;

        double amount = result_.converted ? store::RoundDecimal(b.gross / kDmPerEuro, 2)
                                          : store::RoundDecimal(b.gross, 2);
        // A negative amount is the positive one on the other side.
        bool debit = income == (amount >= 0);
        values[kFieldAmount] = DecimalComma(std::fabs(amount));
        values[kFieldDebitCredit] = debit ? "S" : "H";
        values[kFieldAccount] = money;
        values[kFieldContraAccount] = contra;
        values[kFieldTaxKey] = key;
        values[kFieldVoucherDate] = {
            static_cast<char>('0' + b.day / 10), static_cast<char>('0' + b.day % 10),
            static_cast<char>('0' + b.month / 10), static_cast<char>('0' + b.month % 10)};
        bool changed = false;
        Text voucher = VoucherField(b.Voucher(), changed);
        if (changed)
            result_.warnings.push_back("Warnung: " + before + "Beleg \"" +
                                       platform::Cp437ToUtf8(b.Voucher()) + "\" als \"" +
                                       platform::Cp437ToUtf8(voucher) +
                                       "\" übergeben (DATEV nimmt im Belegfeld 1 nur Buchstaben, "
                                       "Ziffern und $ % & * + - / _)");
        values[kFieldVoucher] = Cp1252OfCp437(voucher);
        values[kFieldBookingText] = Cp1252OfCp437(b.BookingText());
        AppendBookingLine(lines_, values);
    }

    std::string File() { return std::move(lines_); }

  private:
    void Refuse(const std::string& why) { result_.refusals.push_back(why); }

    // The money account's number, or the transit account's for a booking
    // without a money account.
    bool MoneyAccountNumber(const ExportBooking& b, const std::string& before,
                            std::string& number) {
        bool none = b.moneyAccount < 1 || b.moneyAccount > store::kMoneyAccountCount;
        if (none) return TransitNumber(before, "ohne Geldkonto", number);
        auto found = a_.moneyAccounts.find(b.moneyAccount);
        if (found != a_.moneyAccounts.end()) {
            number = found->second;
            return true;
        }
        Refuse(before + "Geldkonto " + std::to_string(b.moneyAccount) +
               " hat keine Nummer (geldkonto " + std::to_string(b.moneyAccount) + " NUMMER)");
        return false;
    }

    // The income or expense account's number; the transit account's for
    // the neutral account, where money moves between money accounts.
    bool ContraAccountNumber(const ExportBooking& b, const std::string& before,
                             std::string& number) {
        if (b.account == 0) return TransitNumber(before, "neutrales Konto 0", number);
        auto found = a_.accounts.find(b.account);
        if (found != a_.accounts.end()) {
            number = found->second;
            return true;
        }
        std::string account =
            b.account < 0 ? platform::Cp437ToUtf8(b.AccountText()) : std::to_string(b.account);
        Refuse(before + "Konto " + account + " hat keine Nummer (konto " + account + " NUMMER)");
        return false;
    }

    bool TransitNumber(const std::string& before, const char* why, std::string& number) {
        if (!a_.transit.empty()) {
            number = a_.transit;
            return true;
        }
        Refuse(before + why + " braucht das Transitkonto (transit NUMMER)");
        return false;
    }

    bool TaxKey(const ExportBooking& b, bool income, const std::string& before, std::string& key) {
        switch (reports::RateClassOf(b.rate, reduced_, full_)) {
            case reports::RateClass::Zero: key.clear(); return true;
            case reports::RateClass::Reduced: key = income ? "2" : "8"; return true;
            case reports::RateClass::Full: key = income ? "3" : "9"; return true;
            case reports::RateClass::None: break;
        }
        auto found = a_.taxKeys.find(RateKey(b.rate));
        if (found != a_.taxKeys.end()) {
            key = std::to_string(income ? found->second.income : found->second.expense);
            return true;
        }
        std::string rate = ShortDecimalComma(b.rate);
        Refuse(before + "MWSt.-Satz " + rate + " % hat keinen Steuerschlüssel (schluessel " + rate +
               " KENNZIFFER)");
        return false;
    }

    const AccountAssignment& a_;
    const DatevBatch& batch_;
    DatevResult& result_;
    double reduced_ = 0, full_ = 0;
    std::string lines_;  // the whole file, once started
};

}  // namespace

DatevResult DatevOfBookings(const std::vector<ExportBooking>& bookings,
                            const store::MasterDataRecord& master,
                            const AccountAssignment& assignment, const DatevBatch& batch) {
    DatevResult result;
    BatchWriter writer(master, assignment, batch, result);
    writer.Start(bookings.size());
    for (const ExportBooking& b : bookings) writer.Add(b);
    if (result.refusals.empty()) result.text = writer.File();
    return result;
}

}  // namespace exports
