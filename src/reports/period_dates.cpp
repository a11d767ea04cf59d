/*
 * Turns a day as typed, or as stored in a booking, into a number that can be compared.
 * CompletePeriodDate first brings the text into its fixed form and then checks it; PeriodKey reads
 * the same fixed places without any check.
 */
#include "reports/period_dates.h"

#include <string>

#include "store/number_texts.h"

namespace reports {

namespace {

std::int32_t NumberAt(std::string_view date, std::size_t start) {
    std::int32_t value = 0;
    // substr throws for a start behind the end, so a date too short to have a month must stop here
    // with 0.
    if (start < date.size()) store::ParseInteger(date.substr(start, 2), value);
    return value;
}

// Brings a typed day into the form TT.MM.; false when it cannot be done.
bool CompleteDate(Text& text) {
    std::size_t p = text.find('.');
    if (p == 1) {
        text = ("0" + text).substr(0, kPeriodDateLength);
        p = 2;
    }
    if (p != 2) return false;
    auto monthPoint = [&text] {
        std::size_t q = text.size() > 3 ? text.find('.', 3) : std::string::npos;
        // The point behind the month gives 1 for no digit, 2 for one and 3 for two; 0 means none
        // was found.
        return q == std::string::npos ? 0 : q - 2;  // from 1 within characters 4 to 6
    };
    std::size_t q = monthPoint();
    if (q == 0) {
        text = (text + ".").substr(0, kPeriodDateLength);
        q = monthPoint();
    }
    // "1.1" is "01.1." by now, and the zero makes it "01.01.".
    if (q == 2) {
        text = (text.substr(0, 3) + "0" + text.substr(3)).substr(0, kPeriodDateLength);
        q = 3;
    }
    return q == 3;
}

bool ValidDay(const Text& text, std::int16_t& key) {
    std::int32_t day = 0, month = 0;
    bool read = store::ParseInteger(text.substr(0, 2), day) &&
                store::ParseInteger(text.substr(3, 2), month);
    if (!read || day < 1 || day > 31 || month < 1 || month > 12) return false;
    // The month weighs more than any day, so keys compare in calendar order: 31.01. gives 131,
    // 01.02. gives 201.
    key = static_cast<std::int16_t>(day + 100 * month);
    return true;
}

}  // namespace

std::int16_t CompletePeriodDate(Text& text) {
    text = text.substr(0, kPeriodDateLength);
    std::int16_t key = 0;
    // ValidDay reads fixed places and so needs CompleteDate first; on a result of 0 the text may
    // already be changed.
    if (!CompleteDate(text) || !ValidDay(text, key)) return 0;
    return key;
}

std::int16_t PeriodKey(std::string_view date) {
    return static_cast<std::int16_t>(NumberAt(date, 0) + 100 * NumberAt(date, 3));
}

}  // namespace reports
