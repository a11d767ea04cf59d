// The sums an evaluation collects while it reads the bookings.
#pragma once

#include "store/records.h"

namespace reports {

struct Amounts {
    double gross = 0;
    double tax = 0;
    double net = 0;
};

inline void Add(Amounts& sum, const Amounts& amounts) {
    sum.gross += amounts.gross;
    sum.tax += amounts.tax;
    sum.net += amounts.net;
}

// Per kind (0 income, 1 expense): the bookings listed or, without tables,
// processed. Cleared when the kind's table starts.
extern Amounts TableTotals[2];
// Per account 0..120, over the whole evaluation.
extern Amounts AccountTotals[store::kAccountCount];
// The income table's rate classes: 0 %, the reduced and the full rate.
// Cleared when a table starts; the 0 % class never takes a tax.
extern Amounts RateTotals[3];

}  // namespace reports
