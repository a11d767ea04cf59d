// The figures of the VAT return and the EÜR from the bookings, on a cash
// basis: every booking counts on its date, the day it was paid. The
// bookings counted and their net and tax are those of the program's
// income and expense tables.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "export/account_assignment.h"
#include "export/export_booking.h"
#include "reports/evaluation_state.h"
#include "store/records.h"

namespace tax {

struct VatFigures {
    double fullRate = 0, reducedRate = 0;  // of the master data
    reports::Amounts full, reduced;        // income at the two rates
    reports::Amounts other;                // income at any other rate but 0
    reports::Amounts zero;                 // income at 0 %: not taxed
    reports::Amounts expenses;             // every expense; its tax is the input tax
    double Payment() const;                // the taxes less the input tax
};

// The income and expenses of the bookings dated firstKey..lastKey (day +
// 100 * month).
VatFigures VatFiguresOf(const std::vector<exports::ExportBooking>& bookings,
                        const store::MasterDataRecord& master, std::int16_t firstKey,
                        std::int16_t lastKey);

// The sums of one line of the Anlage EÜR and of an account without a line.
struct EuerLine {
    double income = 0, expenses = 0;  // net
    std::set<int> accounts;           // the income and expense accounts on the line
    // What the line shows: its expenses where it holds no income, else its
    // income less its expenses.
    double Amount() const { return income == 0 ? expenses : income - expenses; }
};

struct EuerFigures {
    reports::Amounts income, expenses;   // as the tables sum them
    std::map<int, EuerLine> lines;       // by the line of the assignment
    std::map<int, EuerLine> unassigned;  // by account without a line
    // Income and VAT received less expenses and input tax paid: the gross
    // difference.
    double Result() const;
};

EuerFigures EuerFiguresOf(const std::vector<exports::ExportBooking>& bookings,
                          const exports::AccountAssignment& assignment);

}  // namespace tax
