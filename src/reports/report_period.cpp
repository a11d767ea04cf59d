#include "reports/report_period.h"

namespace reports {

ReportPeriodState ReportPeriod{"01.01.", "31.12.", 101, 1231};

}  // namespace reports
