// The period the evaluations cover: a first and a last day of the year.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/text.h"
#include "reports/period_dates.h"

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
// Whether a booking date lies within the period.
bool InReportPeriod(std::string_view date);
// "TT.MM. bis TT.MM.JJ" for the report headings.
Text PeriodText();

}  // namespace reports
