// The period the evaluations cover: a first and a last day of the year.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/text.h"

namespace reports {

struct ReportPeriodState {
    Text FirstDay;  // "TT.MM."
    Text LastDay;
    std::int16_t FirstKey;  // day + 100 * month
    std::int16_t LastKey;
};
extern ReportPeriodState ReportPeriod;

// Resets the period to the whole year; with ask, the dialog follows, which
// offers the whole year whatever was set before.
void SetReportPeriod(bool ask);
// Asks for one day with date as the default until the input completes to a
// valid TT.MM. or is empty; date holds the completed text, the result is its key.
std::int16_t ReadPeriodDate(std::string_view prompt, Text& date);
// Completes a typed day (at most its first 6 characters count) to TT.MM.:
// "1.1" becomes "01.01.", "15.3" "15.03.", "12.1." "12.01.". Its key, or 0
// when it cannot be completed to a day 1..31 of a month 1..12.
std::int16_t CompletePeriodDate(Text& text);
// The key of a booking date TT.MM.; a part that does not read counts as 0.
std::int16_t PeriodKey(std::string_view date);
// Whether a booking date lies within the period.
bool InReportPeriod(std::string_view date);
// "TT.MM. bis TT.MM.JJ" for the report headings.
Text PeriodText();

}  // namespace reports
