#include "store/number_texts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>

namespace store {

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

int HexDigit(char ch) {
    if (IsDigit(ch)) return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
}

std::size_t SkipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    return i;
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i;
}

Text AlignRight(Text text, std::int16_t width) {
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

// Appends the fixed-point text of digits (at least places + 1 of them, the
// last places behind the point), with its sign, right-aligned to width.
void ComposeFixed(Text& text, bool negative, std::string_view digits, std::size_t places,
                  std::int16_t width) {
    std::size_t whole = digits.size() - places;
    std::size_t length = (negative ? 1 : 0) + whole + (places > 0 ? 1 + places : 0);
    std::size_t fill = width > 0 && length < static_cast<std::size_t>(width)
                           ? static_cast<std::size_t>(width) - length
                           : 0;
    text.reserve(text.size() + fill + length);
    text.append(fill, ' ');
    if (negative) text += '-';
    text.append(digits.substr(0, whole));
    if (places > 0) {
        text += '.';
        text.append(digits.substr(whole));
    }
}

constexpr double kPowersOfTen[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};

// Most amounts lie far from a rounding boundary. Then |value| * 10^places,
// computed in binary, and the shortest decimal form of value, scaled the
// same way, differ by far less than the distance to the boundary (both by
// at most 2^-53 of a number below 10^12), so both round to the same whole
// number. False when the quick way cannot be sure.
bool QuickRound(double value, std::size_t places, std::uint64_t& number) {
    if (places >= std::size(kPowersOfTen)) return false;
    double scaled = std::fabs(value) * kPowersOfTen[places];
    if (!(scaled < 1e12)) return false;
    // Below 10^12 the cut to a whole number is the floor, and the fraction
    // is exact.
    auto whole = static_cast<std::uint64_t>(scaled);
    double fraction = scaled - static_cast<double>(whole);
    if (std::fabs(fraction - 0.5) < 1e-3) return false;
    number = whole + (fraction > 0.5 ? 1 : 0);
    return true;
}

// "00" to "99": the digits of a number are written two for each division.
constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// The two digits of pair (below 100) in front of p; the first of them.
char* PutPair(char* p, std::uint64_t pair) {
    p -= 2;
    std::memcpy(p, kDigitPairs.data() + 2 * pair, 2);
    return p;
}

// Appends the text of the rounded number without the decimal digits of
// value, written from its last digit forwards in a buffer on the stack.
bool QuickFixedText(double value, std::int16_t width, std::size_t places, Text& text) {
    std::uint64_t number = 0;
    if (!QuickRound(value, places, number)) return false;
    // Below 10^12 with at most 6 places: at most 13 digits, point and sign,
    // and blanks in front of them for the widths of the reports.
    char buffer[48];
    std::memset(buffer, ' ', sizeof buffer);
    char* const end = buffer + sizeof buffer;
    char* p = end;
    // A value that rounds to zero shows no sign.
    bool negative = value < 0 && number != 0;
    std::size_t k = places;
    for (; k >= 2; k -= 2, number /= 100) p = PutPair(p, number % 100);
    if (k == 1) {
        *--p = static_cast<char>('0' + number % 10);
        number /= 10;
    }
    if (places > 0) *--p = '.';
    for (; number >= 100; number /= 100) p = PutPair(p, number % 100);
    if (number >= 10)
        p = PutPair(p, number);
    else
        *--p = static_cast<char>('0' + number);
    if (negative) *--p = '-';
    auto length = static_cast<std::size_t>(end - p);
    std::size_t fill = width > 0 && length < static_cast<std::size_t>(width)
                           ? static_cast<std::size_t>(width) - length
                           : 0;
    // The blanks the buffer holds go with the digits in one piece.
    std::size_t held = std::min(fill, static_cast<std::size_t>(p - buffer));
    if (fill > held) text.append(fill - held, ' ');
    text.append(p - held, held + length);
    return true;
}

// The value of digits with at most two behind the point, at least one
// and at most 15 in all and no exponent; false for any other text, which
// then takes the general conversion.
bool QuickDecimal(std::string_view digits, double& value) {
    constexpr std::size_t kNoPoint = std::string_view::npos;
    std::uint64_t number = 0;
    std::size_t count = 0;
    std::size_t point = kNoPoint;  // the count of digits in front of the point
    for (char ch : digits) {
        // Below 10 for a digit only, whatever the signedness of char.
        auto digit = static_cast<unsigned char>(ch - '0');
        if (digit < 10) {
            // Past 15 digits the number may wrap; such a text is refused below.
            number = number * 10 + digit;
            ++count;
        } else if (ch == '.' && point == kNoPoint) {
            point = count;
        } else {
            return false;
        }
    }
    std::size_t places = point == kNoPoint ? 0 : count - point;
    if (count == 0 || count > 15 || places > 2) return false;
    // A whole number takes no division.
    value = places == 0 ? static_cast<double>(number)
                        : static_cast<double>(number) / kPowersOfTen[places];
    return true;
}

// Blanks, a sign and what QuickDecimal reads; false for any other text.
bool QuickSignedDecimal(std::string_view text, double& value) {
    std::size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (!QuickDecimal(text.substr(i), value)) return false;
    if (negative) value = -value;
    return true;
}

}  // namespace

namespace {

// Most whole numbers of the books (accounts, days, months) are a few plain
// digits; nine of them stay below 2^31.
bool QuickInteger(std::string_view text, std::int32_t& value) {
    if (text.empty() || text.size() > 9) return false;
    std::int32_t number = 0;
    for (char ch : text) {
        if (!IsDigit(ch)) return false;
        number = number * 10 + (ch - '0');
    }
    value = number;
    return true;
}

}  // namespace

bool ParseInteger(std::string_view text, std::int32_t& value) {
    return QuickInteger(text, value) || ParseIntegerGeneral(text, value);
}

bool ParseIntegerGeneral(std::string_view text, std::int32_t& value) {
    value = 0;
    std::size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    bool hex = i < text.size() && text[i] == '$';
    if (hex) ++i;
    std::uint64_t limit = hex ? 0xFFFFFFFFull : 0x7FFFFFFFull;
    std::uint64_t base = hex ? 16 : 10;
    std::uint64_t magnitude = 0;
    std::size_t first = i;
    for (; i < text.size(); ++i) {
        int digit = hex ? HexDigit(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
        if (digit < 0) return false;
        magnitude = magnitude * base + static_cast<std::uint64_t>(digit);
        if (magnitude > limit) return false;
    }
    if (i == first) return false;
    auto bits = static_cast<std::uint32_t>(magnitude);
    if (negative) bits = 0u - bits;
    value = static_cast<std::int32_t>(bits);
    return true;
}

namespace {

// quick: whether a plain decimal may take the way of whole cents.
bool ReadDecimal(std::string_view text, double& value, bool quick) {
    value = 0;
    // Most amounts are plain decimals with at most two places: their digits
    // read as a whole number of cents, and one division by an exact power
    // of ten rounds to the same double as the general conversion.
    if (quick && QuickSignedDecimal(text, value)) return true;
    std::size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::size_t start = i;
    std::size_t wholeEnd = SkipDigits(text, i);
    std::size_t digits = wholeEnd - i;
    i = wholeEnd;
    if (i < text.size() && text[i] == '.') {
        std::size_t fractionEnd = SkipDigits(text, i + 1);
        digits += fractionEnd - (i + 1);
        i = fractionEnd;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        std::size_t exponentEnd = SkipDigits(text, j);
        if (exponentEnd == j) return false;
        i = exponentEnd;
    }
    if (i != text.size()) return false;

    // The grammar is checked; the conversion itself knows no locale.
    double magnitude = 0;
    auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(magnitude))
        return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

bool ParseDecimal(std::string_view text, double& value) { return ReadDecimal(text, value, true); }

bool ParseDecimalGeneral(std::string_view text, double& value) {
    return ReadDecimal(text, value, false);
}

double DecimalOrZero(std::string_view text) {
    double value = 0;
    ParseDecimal(text, value);
    return value;
}

bool ParseAmount(std::string_view text, double& value) {
    if (ParseDecimal(text, value) && std::fabs(value) < kAmountLimit) return true;
    value = 0;
    return false;
}

double BookedAmount(std::string_view text) {
    double value = 0;
    // A plain decimal with at most two places is its own value at the cent,
    // its zero without a sign as rounding gives it.
    if (QuickSignedDecimal(text, value) && std::fabs(value) < kAmountLimit)
        return value == 0 ? 0 : value;
    return ParseAmount(text, value) ? RoundDecimal(value, 2) : 0;
}

Text Replicate(std::int16_t count, char ch) {
    if (count <= 0) return {};
    return Text(count > 90 ? 90 : static_cast<std::size_t>(count), ch);
}

Text Padded(Text text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

void AppendPadded(Text& line, std::string_view text, std::size_t width) {
    line += text;
    if (text.size() < width) line.append(width - text.size(), ' ');
}

Text IntToText(std::int32_t value, std::int16_t width) {
    return AlignRight(std::to_string(value), width);
}

namespace {

// quick: whether a value far from a rounding boundary may take the way of
// whole numbers.
void AppendFixed(Text& text, double value, std::int16_t width, std::int16_t decimals, bool quick) {
    if (!std::isfinite(value)) {
        text += AlignRight(std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF", width);
        return;
    }
    std::size_t places = decimals > 0 ? static_cast<std::size_t>(decimals) : 0;
    if (quick && QuickFixedText(value, width, places, text)) return;

    // The shortest decimal form that reads back as the same value: digits
    // d1 d2 ... with d1 standing for 10^exponent. Rounding works on these
    // digits, so 1.005 rounds as the 1.005 the user typed. Every report line
    // passes here several times, so the digits stay in buffers on the stack.
    char form[64];
    auto result =
        std::to_chars(form, form + sizeof form, std::fabs(value), std::chars_format::scientific);
    char digits[sizeof form];
    std::size_t count = 0;
    const char* p = form;
    for (; p < result.ptr && *p != 'e'; ++p)
        if (IsDigit(*p)) digits[count++] = *p;
    int exponent = 0;
    bool negativeExponent = p + 1 < result.ptr && p[1] == '-';
    for (++p; p < result.ptr; ++p)
        if (IsDigit(*p)) exponent = exponent * 10 + (*p - '0');
    if (negativeExponent) exponent = -exponent;

    // scaled: the digits of |value| * 10^places cut to a whole number, then rounded.
    long scaledLength = static_cast<long>(exponent) + 1 + static_cast<long>(places);
    Text scaled;
    char roundDigit = '0';
    if (scaledLength > 0) {
        auto n = static_cast<std::size_t>(scaledLength);
        scaled.assign(digits, n < count ? n : count);
        if (scaled.size() < n) scaled.append(n - scaled.size(), '0');
        if (n < count) roundDigit = digits[n];
    } else if (scaledLength == 0) {
        roundDigit = digits[0];
    }
    if (roundDigit >= '5') {
        std::size_t k = scaled.size();
        while (k > 0 && scaled[k - 1] == '9') scaled[--k] = '0';
        if (k == 0)
            scaled.insert(0, 1, '1');
        else
            ++scaled[k - 1];
    }
    if (scaled.size() < places + 1) scaled.insert(0, places + 1 - scaled.size(), '0');

    // A value that rounds to zero shows no sign.
    ComposeFixed(text, value < 0 && scaled.find_first_not_of('0') != Text::npos, scaled, places,
                 width);
}

}  // namespace

Text RealToText(double value, std::int16_t width, std::int16_t decimals) {
    Text text;
    AppendFixed(text, value, width, decimals, true);
    return text;
}

void AppendRealText(Text& text, double value, std::int16_t width, std::int16_t decimals) {
    AppendFixed(text, value, width, decimals, true);
}

Text RealToTextGeneral(double value, std::int16_t width, std::int16_t decimals) {
    Text text;
    AppendFixed(text, value, width, decimals, false);
    return text;
}

double RoundDecimal(double value, std::int16_t decimals) {
    if (!std::isfinite(value)) return value;
    // The division rounds to the double that reading the text would give.
    std::size_t places = decimals > 0 ? static_cast<std::size_t>(decimals) : 0;
    std::uint64_t number = 0;
    if (QuickRound(value, places, number)) {
        double rounded = static_cast<double>(number) / kPowersOfTen[places];
        return value < 0 && number != 0 ? -rounded : rounded;
    }
    double rounded = 0;
    ParseDecimal(RealToText(value, 0, decimals), rounded);
    return rounded;
}

bool QuickFixedDigits(double value, std::int16_t decimals, std::uint64_t& number) {
    return decimals >= 0 && QuickRound(value, static_cast<std::size_t>(decimals), number);
}

}  // namespace store
