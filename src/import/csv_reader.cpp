/*
 * Reads a bank's CSV statement through libcsv as the layout describes it and hands its table lines
 * to the caller's callback as entries. ReadCsv feeds the source piece by piece to the parser after
 * SkipLines has passed the leading lines; EndField collects the fields of a line and EndLine gives
 * them to ReadLine. The first line that is not blank fixes the column positions in PlaceColumns,
 * on which FieldOf relies from then on. All steps share one CsvReading, whose failed flag turns
 * the remaining callbacks into no-ops.
 */
#include "import/csv_reader.h"

#include <csv.h>

#include <vector>

#include "import/nearest_cp437.h"
#include "import/statement_amounts.h"
#include "platform/cp437.h"

namespace import {

namespace {

// windows-1252 at 0x80..0x9F; 0 where it has no character.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// ISO 8859-15 differs from Latin-1 at these eight bytes only; any other byte is its own code
// point.
char32_t Iso885915(unsigned char b) {
    switch (b) {
        case 0xA4: return 0x20AC;
        case 0xA6: return 0x0160;
        case 0xA8: return 0x0161;
        case 0xB4: return 0x017D;
        case 0xB8: return 0x017E;
        case 0xBC: return 0x0152;
        case 0xBD: return 0x0153;
        case 0xBE: return 0x0178;
        default: return b;
    }
}

// A field in UTF-8, whatever the statement's character set.
std::string ToUtf8(std::string_view field, CsvCharset charset) {
    if (charset == CsvCharset::Utf8) return std::string(field);
    std::string out;
    out.reserve(field.size() + 8);
    for (char c : field) {
        auto b = static_cast<unsigned char>(c);
        char32_t cp = b;
        // A byte without a character in the table becomes U+FFFD. Outside 0x80 to 0x9F
        // windows-1252 agrees with Latin-1, so the byte value already is the code point.
        if (charset == CsvCharset::Windows1252 && b >= 0x80 && b <= 0x9F)
            cp = kWindows1252High[b - 0x80] ? kWindows1252High[b - 0x80] : U'\uFFFD';
        else if (charset == CsvCharset::Iso885915)
            cp = Iso885915(b);
        platform::AppendUtf8(out, cp);
    }
    return out;
}

std::string Trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// Digits only, count of them exactly.
bool Digits(std::string_view text, std::size_t from, std::size_t count, int& value) {
    value = 0;
    // Tested before any character is indexed, so a text that is too short gives false.
    if (from + count > text.size()) return false;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// The length must fit the format exactly, so leading zeros are required: 01.03.2024 is read,
// 1.3.2024 is not. date is written only on success.
bool ReadDate(std::string_view text, CsvDateFormat format, std::int16_t booksYear,
              StatementDate& date) {
    int day = 0, month = 0, year = 0;
    bool read = false;
    switch (format) {
        case CsvDateFormat::DayMonthYear:
            read = text.size() == 10 && text[2] == '.' && text[5] == '.' &&
                   Digits(text, 0, 2, day) && Digits(text, 3, 2, month) && Digits(text, 6, 4, year);
            break;
        case CsvDateFormat::DayMonthShortYear:
            read = text.size() == 8 && text[2] == '.' && text[5] == '.' &&
                   Digits(text, 0, 2, day) && Digits(text, 3, 2, month) && Digits(text, 6, 2, year);
            // Two digits get the century of the books: with booksYear 2024, 2024 / 100 * 100 is
            // 2000, and 23 becomes 2023.
            year += booksYear / 100 * 100;
            break;
        case CsvDateFormat::Iso:
            read = text.size() == 10 && text[4] == '-' && text[7] == '-' &&
                   Digits(text, 0, 4, year) && Digits(text, 5, 2, month) && Digits(text, 8, 2, day);
            break;
    }
    if (!read || day < 1 || day > 31 || month < 1 || month > 12) return false;
    date = {static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
            static_cast<std::int16_t>(day)};
    return true;
}

// The columns of the layout in the order they are looked up.
struct ColumnUse {
    // Points into the caller's layout, which has to outlive the reading.
    const CsvColumn* column;
    const char* keyword;  // as in the rules file, for messages
};

struct CsvReading {
    const CsvLayout* layout = nullptr;
    std::int16_t booksYear = 0;
    const EntryTaker* take = nullptr;
    std::string* message = nullptr;
    bool failed = false;
    std::vector<std::string> fields;  // of the line being read
    std::vector<ColumnUse> uses;
    std::vector<int> index;  // 0-based field of each use, -1 when not given
    std::size_t widest = 0;  // fields a line needs at least
    bool headingsRead = false;
    long line = 0;        // of the file, for messages
    long skipLeft = 0;    // lines still to skip before the table
    std::string skipped;  // the part of the line being skipped
};

// Keeps the first reason and sets failed, which ends the loop in ReadCsv. It returns false in
// every case, so callers can fail and return in one statement.
bool Fail(CsvReading& reading, const std::string& why) {
    if (!reading.failed) *reading.message = why;
    reading.failed = true;
    return false;
}

std::string LineName(const CsvReading& reading) { return "Zeile " + std::to_string(reading.line); }

// Both sides are trimmed, converted and folded in the same way, so the comparison is between
// folded forms and not between raw bytes.
bool SameHeading(std::string_view a, std::string_view b) {
    return FoldForMatch(NearestCp437(Trimmed(a))) == FoldForMatch(NearestCp437(Trimmed(b)));
}

// Finds each column in the line of headings (or takes its number).
bool PlaceColumns(CsvReading& reading, bool fromHeadings) {
    reading.index.assign(reading.uses.size(), -1);
    for (std::size_t u = 0; u < reading.uses.size(); ++u) {
        const CsvColumn& column = *reading.uses[u].column;
        if (!column.Given()) continue;
        if (column.number > 0) {
            // The rules count columns from 1 and the fields count from 0, so column 3 is field 2.
            // A number takes precedence when a heading is given as well.
            reading.index[u] = column.number - 1;
        } else if (!fromHeadings) {
            return Fail(reading, std::string("Spalte \"") + column.heading +
                                     "\" ist nach Überschrift benannt, aber die Datei hat "
                                     "laut Regeln keine Kopfzeile");
        } else {
            // The search stops at the first match, so of two equal headings the left one is used.
            for (std::size_t f = 0; f < reading.fields.size() && reading.index[u] < 0; ++f)
                if (SameHeading(ToUtf8(reading.fields[f], reading.layout->charset), column.heading))
                    reading.index[u] = static_cast<int>(f);
            if (reading.index[u] < 0)
                return Fail(reading, LineName(reading) + ": die Kopfzeile hat keine Spalte \"" +
                                         column.heading + "\" (" + reading.uses[u].keyword + ")");
        }
        // With columns 2 and 7 in use, widest becomes 7. ReadLine refuses shorter lines, and this
        // is what lets FieldOf index the fields without a test of its own.
        reading.widest = std::max(reading.widest, static_cast<std::size_t>(reading.index[u]) + 1);
    }
    return true;
}

std::string FieldOf(const CsvReading& reading, std::size_t use) {
    int f = reading.index[use];
    if (f < 0) return {};
    return Trimmed(ToUtf8(reading.fields[static_cast<std::size_t>(f)], reading.layout->charset));
}

// The values are positions in uses and index, so their order must match the list that ReadCsv
// builds.
enum Use { kDate, kAmount, kDebit, kCredit, kName, kPurpose, kIban, kReference, kCurrency };

bool ReadAmount(CsvReading& reading, std::size_t use, std::int64_t& cents) {
    std::string text = FieldOf(reading, use);
    // The grouping character is whichever of the two is not the decimal mark: with ',' as decimal
    // mark, the '.' in 1.234,56 is grouping.
    char decimal = reading.layout->decimal, grouping = decimal == ',' ? '.' : ',';
    cents = 0;
    // An empty debit or credit field counts as zero, since the other column may hold the amount.
    // An empty field in the single amount column goes on to ParseCents.
    if (text.empty() && use != kAmount) return true;
    if (ParseCents(text, decimal, grouping, cents)) return true;
    return Fail(reading, LineName(reading) + ": \"" + text + "\" ist kein Betrag (" +
                             reading.uses[use].keyword + ")");
}

bool ReadLine(CsvReading& reading) {
    bool blank = true;
    for (const std::string& f : reading.fields) blank = blank && Trimmed(f).empty();
    if (blank) return true;
    // The columns are placed once, at the first line that is not blank. A line of headings is used
    // up by this; without one, the same line goes on to be read as data.
    if (!reading.headingsRead) {
        reading.headingsRead = true;
        if (!PlaceColumns(reading, reading.layout->headingLine)) return false;
        if (reading.layout->headingLine) return true;
    }
    if (reading.fields.size() < reading.widest)
        return Fail(reading, LineName(reading) + ": nur " + std::to_string(reading.fields.size()) +
                                 " Spalten, die Regeln brauchen " + std::to_string(reading.widest));
    StatementEntry entry;
    entry.place = LineName(reading);
    entry.voucherBase = "Z" + std::to_string(reading.line);
    std::string dateText = FieldOf(reading, kDate);
    if (!ReadDate(dateText, reading.layout->dateFormat, reading.booksYear, entry.date))
        return Fail(reading, LineName(reading) + ": \"" + dateText +
                                 "\" ist kein Datum der Form der Regeln (datum)");
    std::int64_t cents = 0;
    if (reading.layout->amount.Given()) {
        if (!ReadAmount(reading, kAmount, cents)) return false;
    } else {
        std::int64_t debit = 0, credit = 0;
        if (!ReadAmount(reading, kDebit, debit) || !ReadAmount(reading, kCredit, credit))
            return false;
        // Only one of the two columns may hold an amount other than zero, otherwise the direction
        // would be unclear.
        if (debit != 0 && credit != 0)
            return Fail(reading, LineName(reading) + ": Soll und Haben zugleich");
        // The column decides the direction, whatever sign the bank writes: 50,00 and -50,00 under
        // debit both give -5000 cents, and under credit both give 5000.
        cents = credit != 0 ? (credit < 0 ? -credit : credit) : (debit < 0 ? debit : -debit);
    }
    // From here on the direction is in income and cents is no longer negative; an amount of zero
    // counts as not income.
    entry.income = cents > 0;
    entry.cents = cents < 0 ? -cents : cents;
    entry.name = FieldOf(reading, kName);
    entry.purpose = FieldOf(reading, kPurpose);
    entry.iban = FieldOf(reading, kIban);
    entry.endToEndId = FieldOf(reading, kReference);
    entry.currency = FieldOf(reading, kCurrency);
    return (*reading.take)(entry);
}

void EndField(void* field, std::size_t size, void* context) {
    auto* reading = static_cast<CsvReading*>(context);
    if (reading->failed) return;
    // The text is copied because libcsv reuses its buffer for the next field. A null pointer gives
    // an empty field, so the column positions stay right.
    reading->fields.emplace_back(field ? static_cast<const char*>(field) : "", field ? size : 0);
}

void EndLine(int, void* context) {
    auto* reading = static_cast<CsvReading*>(context);
    if (reading->failed) return;
    ++reading->line;
    ReadLine(*reading);
    // Emptied after each line, so that the next line's first field is at position 0 again.
    reading->fields.clear();
}

// Blanks only count as such around fields; a tab may be the separator.
int IsBlank(unsigned char c) { return c == ' ' ? 1 : 0; }

// Passes the lines before the table by; the rest of the piece goes to libcsv.
std::string_view SkipLines(CsvReading& reading, std::string_view piece) {
    while (reading.skipLeft > 0 && !piece.empty()) {
        std::size_t end = piece.find('\n');
        // The whole piece lies inside a line to be skipped. skipLeft stays as it is, so the search
        // for the line's end goes on in the next piece.
        if (end == std::string_view::npos) return {};
        piece.remove_prefix(end + 1);
        --reading.skipLeft;
        // Skipped lines never get to libcsv, so they are counted here to keep them in the line
        // numbers of messages.
        ++reading.line;
    }
    return reading.skipLeft > 0 ? std::string_view{} : piece;
}

}  // namespace

bool ReadCsv(const ByteSource& source, const CsvLayout& layout, std::int16_t booksYear,
             const EntryTaker& take, std::string& message) {
    CsvReading reading;
    reading.layout = &layout;
    reading.booksYear = booksYear;
    reading.take = &take;
    reading.message = &message;
    reading.skipLeft = layout.skipLines;
    reading.uses = {
        {&layout.date, "datum"},   {&layout.amount, "betrag"},      {&layout.debit, "soll"},
        {&layout.credit, "haben"}, {&layout.name, "name"},          {&layout.purpose, "zweck"},
        {&layout.iban, "iban"},    {&layout.reference, "referenz"}, {&layout.currency, "waehrung"}};
    csv_parser parser;
    // The strict option makes a misplaced quote an error, and the second one does the same for a
    // quote still open at the end of the file.
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) return Fail(reading, "kein Speicher");
    csv_set_delim(&parser, static_cast<unsigned char>(layout.separator));
    csv_set_space_func(&parser, IsBlank);
    std::vector<char> buffer(1 << 16);
    bool first = true;
    long done = 0;
    while (!reading.failed && (done = source(buffer.data(), buffer.size())) > 0) {
        std::string_view piece(buffer.data(), static_cast<std::size_t>(done));
        // Only the very first piece can start with a byte order mark. Left in, it would become
        // part of the first heading, which would then not match.
        if (first && piece.substr(0, 3) == "\xEF\xBB\xBF") piece.remove_prefix(3);
        first = false;
        piece = SkipLines(reading, piece);
        if (piece.empty()) continue;
        // libcsv reports an error by handling fewer bytes than it was given.
        if (csv_parse(&parser, piece.data(), piece.size(), EndField, EndLine, &reading) !=
                piece.size() &&
            !reading.failed)
            Fail(reading, "Zeile " + std::to_string(reading.line + 1) +
                              ": kein gültiges CSV (Anführungszeichen falsch gesetzt)");
    }
    if (done < 0) reading.failed = true;
    // Delivers a last line that has no line break at its end, so an entry can still be taken or
    // refused here.
    if (!reading.failed && csv_fini(&parser, EndField, EndLine, &reading) != 0)
        Fail(reading, "Zeile " + std::to_string(reading.line + 1) +
                          ": kein gültiges CSV (Anführungszeichen nicht geschlossen)");
    csv_free(&parser);
    // A file with nothing but skipped or blank lines never gets to PlaceColumns and is reported as
    // empty.
    if (!reading.failed && !reading.headingsRead) Fail(reading, "ist leer");
    return !reading.failed;
}

}  // namespace import
