#include "tax/tax_figures.h"

#include "reports/rate_classes.h"
#include "store/number_texts.h"

namespace tax {

namespace {

// Whether the booking is in the income (kind E) or expense (kind A) table:
// an account that reads as 0, the neutral account, is in neither.
bool InTable(const exports::ExportBooking& b, const char* kind) {
    std::int32_t account = 0;
    store::ParseInteger(b.AccountText(), account);
    return b.Kind() == kind && account != 0;
}

reports::Amounts AmountsOf(const exports::ExportBooking& b) {
    return {b.gross, b.split.tax, b.split.net};
}

double Rate(const store::MasterDataRecord& master, store::TextField field) {
    double rate = 0;
    store::ParseDecimal(store::GetField(master.bytes, field), rate);
    return rate;
}

}  // namespace

double VatFigures::Payment() const {
    // The 0 % class takes no tax but from a faulty rate below 0; counted all
    // the same, so that the payment is the tax difference of the total result.
    return full.tax + reduced.tax + other.tax + zero.tax - expenses.tax;
}

VatFigures VatFiguresOf(const std::vector<exports::ExportBooking>& bookings,
                        const store::MasterDataRecord& master, std::int16_t firstKey,
                        std::int16_t lastKey) {
    VatFigures f;
    f.fullRate = Rate(master, store::kFullVatRate);
    f.reducedRate = Rate(master, store::kReducedVatRate);
    for (const exports::ExportBooking& b : bookings) {
        std::int16_t key = static_cast<std::int16_t>(b.day + 100 * b.month);
        if (key < firstKey || key > lastKey) continue;
        if (InTable(b, "A")) reports::Add(f.expenses, AmountsOf(b));
        if (!InTable(b, "E")) continue;
        switch (reports::RateClassOf(b.rate, f.reducedRate, f.fullRate)) {
            case reports::RateClass::Zero: reports::Add(f.zero, AmountsOf(b)); break;
            case reports::RateClass::Reduced: reports::Add(f.reduced, AmountsOf(b)); break;
            case reports::RateClass::Full: reports::Add(f.full, AmountsOf(b)); break;
            case reports::RateClass::None: reports::Add(f.other, AmountsOf(b)); break;
        }
    }
    return f;
}

double EuerFigures::Result() const {
    return income.net + income.tax - (expenses.net + expenses.tax);
}

EuerFigures EuerFiguresOf(const std::vector<exports::ExportBooking>& bookings,
                          const exports::AccountAssignment& assignment) {
    EuerFigures f;
    for (const exports::ExportBooking& b : bookings) {
        bool income = InTable(b, "E");
        if (!income && !InTable(b, "A")) continue;
        reports::Add(income ? f.income : f.expenses, AmountsOf(b));
        auto line = assignment.euerLines.find(b.account);
        EuerLine& sums =
            line == assignment.euerLines.end() ? f.unassigned[b.account] : f.lines[line->second];
        (income ? sums.income : sums.expenses) += b.split.net;
        sums.accounts.insert(b.account);
    }
    return f;
}

}  // namespace tax
