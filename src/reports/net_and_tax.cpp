#include "reports/net_and_tax.h"

#include "store/number_texts.h"

namespace reports {

NetAndTax SplitGross(double gross, double rate) {
    double net = store::RoundDecimal(gross / (1 + rate / 100), 2);
    return {net, gross - net};
}

}  // namespace reports
