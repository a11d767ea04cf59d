// The VAT return and the EÜR summary as the forms ask for them: as text to
// read and print, one Kennzahl or line a row, and as CSV for a spreadsheet.
#pragma once

#include <cstdint>
#include <string>

#include "export/account_assignment.h"
#include "store/records.h"
#include "tax/tax_figures.h"
#include "tax/tax_period.h"

namespace tax {

// What the heading of a form names.
struct FormHeading {
    std::int16_t year = 0;
    std::string company;   // UTF-8
    std::string currency;  // "DM" or "EUR"
};

std::string VatReturnText(const VatFigures& figures, const TaxPeriod& period,
                          const FormHeading& heading);
// Kennzahl;Bezeichnung;Bemessungsgrundlage;Steuer, UTF-8 with a byte order
// mark, decimal commas.
std::string VatReturnCsv(const VatFigures& figures);

std::string EuerText(const EuerFigures& figures, const store::MasterDataRecord& master,
                     const FormHeading& heading);
// Zeile;Bezeichnung;Betrag: the summary rows with an empty Zeile, then the
// rows of the EÜR lines by their number and the accounts without a line.
std::string EuerCsv(const EuerFigures& figures, const store::MasterDataRecord& master);

}  // namespace tax
