/*
 * Turns amounts, numbers and code page 437 texts into the forms the export writers put out.
 * Decimal numbers all pass through AppendFixed, which writes into the block of a TextWriter; the
 * functions that work on a string set up a writer for the length of the call. The text conversions
 * go byte by byte through the glyph table.
 */
#include "export/export_texts.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/cp437.h"
#include "store/number_texts.h"

namespace exports {

namespace {

void AppendToText(std::string_view block, void* text) {
    static_cast<std::string*>(text)->append(block);
}

}  // namespace

// text must outlive the writer, whose destructor still appends what is left in the block.
TextWriter::TextWriter(std::string& text) : consume(AppendToText), consumer(&text) {}

std::string DecimalComma(double value, int decimals) {
    std::string text;
    AppendDecimalComma(text, value, decimals);
    return text;
}

namespace {

// RealToText's text with the point given.
void AppendFixed(TextWriter& out, double value, std::int16_t decimals, char point) {
    std::uint64_t number = 0;
    if (!store::QuickFixedDigits(value, decimals, number)) {
        Text text = store::RealToText(value, 0, decimals);
        std::replace(text.begin(), text.end(), '.', point);
        out.Add(text);
        return;
    }
    // Below 10^12 with at most 6 places: at most 13 digits, point and sign.
    char* const start = out.Room(24);
    char* p = start;
    // A value that rounds to zero shows no sign.
    if (value < 0 && number != 0) *p++ = '-';
    // number is the value without its sign, times 10^decimals: 1234.5 comes as 123450 and gives
    // 1234, the point, 5 and 0.
    if (decimals == 2) {
        // The amounts: the whole units, then the cents.
        p = std::to_chars(p, start + 24, number / 100).ptr;
        *p++ = point;
        *p++ = static_cast<char>('0' + number / 10 % 10);
        *p++ = static_cast<char>('0' + number % 10);
    } else {
        // For 7.5 with 4 places scale is 10000 and number 75000: first 7, then the divisors 1000
        // down to 1 give 5000. Without decimals scale / 10 is 0 and the digit loop does not run.
        std::uint64_t scale = 1;
        for (std::int16_t k = 0; k < decimals; ++k) scale *= 10;
        p = std::to_chars(p, start + 24, number / scale).ptr;
        if (decimals > 0) *p++ = point;
        for (std::uint64_t digit = scale / 10; digit > 0; digit /= 10)
            *p++ = static_cast<char>('0' + number / digit % 10);
    }
    // Room only makes space; the bytes count as written from here on.
    out.used += static_cast<std::size_t>(p - start);
}

}  // namespace

void AppendDecimalComma(std::string& out, double value, int decimals) {
    // out receives the text only when this writer is destroyed on return.
    TextWriter writer(out);
    AppendFixed(writer, value, static_cast<std::int16_t>(decimals), ',');
}

void AppendAmount(TextWriter& out, double value, char point) { AppendFixed(out, value, 2, point); }

void AppendNumber(TextWriter& out, std::int32_t value) {
    // The longest value, -2147483648, takes 11 characters.
    char* const start = out.Room(16);
    out.used += static_cast<std::size_t>(std::to_chars(start, start + 16, value).ptr - start);
}

std::string ShortDecimalComma(double value) {
    // A whole number needs no decimals: the common rates.
    if (value == std::trunc(value) && std::fabs(value) < 1e9)
        return std::to_string(static_cast<std::int32_t>(value));
    // Four places at most: 7.5 becomes "7,5000" and then "7,5". The size limit above keeps the
    // cast within 32 bits.
    std::string text = DecimalComma(value, 4);
    // Without a comma the zeros at the end belong to the whole number and must stay.
    if (text.find(',') == std::string::npos) return text;
    while (text.back() == '0') text.pop_back();
    // 7.00001 is rounded to "7,0000", which leaves "7," at this point.
    if (text.back() == ',') text.pop_back();
    return text;
}

std::string KindInWords(const ExportBooking& booking) {
    if (booking.Kind() == "E") return "Einnahme";
    if (booking.Kind() == "A") return "Ausgabe";
    return platform::Cp437ToUtf8(booking.Kind());
}

std::string Cp1252OfCp437(std::string_view cp437) {
    std::string out(cp437);
    for (char& ch : out) {
        auto byte = static_cast<unsigned char>(ch);
        if (byte < 128) continue;
        char32_t cp = platform::kCp437Glyphs[byte];
        // In this range Windows-1252 has the same values as Unicode, so the code point is the
        // byte: "ä" goes from 0x84 to 0xE4. One byte replaces one byte, and the length stays.
        if (cp >= 0xA0 && cp <= 0xFF)
            ch = static_cast<char>(cp);
        else if (cp == U'ƒ')
            ch = static_cast<char>(0x83);
        else
            ch = '?';
    }
    return out;
}

bool IsLetterOrDigit(char cp437) {
    auto byte = static_cast<unsigned char>(cp437);
    if (byte < 128)
        return (cp437 >= 'A' && cp437 <= 'Z') || (cp437 >= 'a' && cp437 <= 'z') ||
               (cp437 >= '0' && cp437 <= '9');
    char32_t cp = platform::kCp437Glyphs[byte];
    // The range holds the accented letters and "ß"; the two values taken out are the signs for
    // times and divided by.
    return cp >= 0xC0 && cp <= 0xFF && cp != 0xD7 && cp != 0xF7;
}

}  // namespace exports
