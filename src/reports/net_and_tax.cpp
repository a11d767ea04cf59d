#include "reports/net_and_tax.h"

#include "store/number_texts.h"

namespace reports {

NetAndTax SplitGross(double gross, double rate) {
    double cents = store::RoundDecimal(gross, 2);
    if (rate <= -100) return {cents, 0};
    double net = store::RoundDecimal(cents / (1 + rate / 100), 2);
    return {net, cents - net};
}

}  // namespace reports
