/*
 * Reads a typed period into a first and last day key and a German name. The month weighs 100, so
 * within a year the keys sort like dates.
 */
#include "tax/tax_period.h"

#include "store/setting_lines.h"

namespace tax {

namespace {

constexpr const char* kMonths[] = {"Januar",    "Februar", "März",     "April",
                                   "Mai",       "Juni",    "Juli",     "August",
                                   "September", "Oktober", "November", "Dezember"};

// Months first..last, their days as the period dialog allows them: 1..31.
TaxPeriod Months(int first, int last, std::string name) {
    // Day 31 serves for every month, as the keys are bounds to compare with: February runs from
    // 201 to 231.
    return {static_cast<std::int16_t>(100 * first + 1), static_cast<std::int16_t>(100 * last + 31),
            std::move(name)};
}

}  // namespace

bool ReadTaxPeriod(const std::string& text, TaxPeriod& period) {
    if (store::IsKeyword(text, "JAHR")) {
        period = Months(1, 12, "Jahr");
        return true;
    }
    if (text.size() == 2 && (text[0] == 'Q' || text[0] == 'q') && text[1] >= '1' &&
        text[1] <= '4') {
        // Q2 gives months 4 to 6, keys 401 to 631.
        int q = text[1] - '0';
        period = Months(3 * q - 2, 3 * q, std::to_string(q) + ". Quartal");
        return true;
    }
    if (text.empty() || text.size() > 2 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // The check above leaves one or two digits, so stoi cannot throw.
    int month = std::stoi(text);
    if (month < 1 || month > 12) return false;
    period = Months(month, month, kMonths[month - 1]);
    return true;
}

}  // namespace tax
