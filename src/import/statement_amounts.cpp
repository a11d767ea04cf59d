/*
 * Converts between amounts as text and whole cents, without floating point, so nothing is rounded.
 * ParseCents collects the digits as one integer and then scales it to cents; GrossText and
 * AmountInWords split cents into whole and fraction again.
 */
#include "import/statement_amounts.h"

namespace import {

namespace {
constexpr std::int64_t kCentLimit = 10'000'000'000'000;  // a hundred billion
}

bool ParseCents(std::string_view text, char decimal, char grouping, std::int64_t& cents) {
    // Set before any check, so a refused text leaves 0 behind.
    cents = 0;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::int64_t value = 0;
    int digits = 0, decimals = -1;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            // Further decimals pass if they are zeros: "12,500" gives 1250 cents, "12,505" is
            // refused.
            if (decimals >= 0 && ++decimals > 2) {
                if (c != '0') return false;  // no fractions of a cent
                continue;
            }
            value = value * 10 + (c - '0');
            // Checked after every digit, so even a very long text cannot overflow value.
            if (value >= kCentLimit) return false;
            ++digits;
        } else if (c == decimal && decimals < 0) {
            decimals = 0;
        } else if (grouping != 0 && c == grouping && decimals < 0 && digits > 0) {
            continue;
        } else {
            return false;
        }
    }
    if (digits == 0) return false;
    // Supplies the missing decimals: "1234.5" has collected 12345 with one decimal and becomes
    // 123450; "12" is multiplied twice and becomes 1200.
    for (int d = decimals < 0 ? 0 : decimals; d < 2; ++d) value *= 10;
    cents = negative ? -value : value;
    return true;
}

Text GrossText(std::int64_t cents) {
    if (cents < 0) cents = -cents;
    Text fraction = std::to_string(cents % 100);
    // The fraction needs its leading zero: 5 cents give "0.05", not "0.5".
    return std::to_string(cents / 100) + "." + (fraction.size() < 2 ? "0" : "") + fraction;
}

std::string AmountInWords(std::int64_t cents) {
    std::string whole = std::to_string((cents < 0 ? -cents : cents) / 100), grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A dot goes where the digits left are a multiple of three: "1234567" gets one with six
        // and one with three left.
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += '.';
        grouped += whole[i];
    }
    Text plain = GrossText(cents);
    // The sign comes from cents, since whole has lost it: -50 gives "-0,50".
    return (cents < 0 ? "-" : "") + grouped + "," + plain.substr(plain.size() - 2);
}

}  // namespace import
