/*
 * Shows the general master data as a form of five fields and takes over what was typed. The order
 * matters: open the page, place the fields, run the editor, store the values, trim, compare with
 * the initial values, and then ask about saving. AskSaveMasterData also closes the page's windows,
 * so the function must not return before it.
 */
#include "masterdata/general_master_data.h"

#include <cstdint>

#include "masterdata/master_page.h"
#include "masterdata/page_fields.h"
#include "store/data_state.h"
#include "store/records.h"

namespace masterdata {

void EditGeneralMasterData() {
    constexpr int kFields = 5;
    // Entry 0 is a filler, so that the index here is the form's field number, counted from 1.
    const store::TextField stored[kFields + 1] = {{},
                                                  store::kCompanyName,
                                                  store::kFullVatRate,
                                                  store::kReducedVatRate,
                                                  store::kPrinterCodes,
                                                  store::AccountName(0)};
    const Text longText(75, '?');
    OpenMasterPage("Allgemeine S T A M M D A T E N  ändern"_cp);
    PlaceField(1, 3, 2, "Firmenname (als Überschrift für gedruckte Auswertungen) ? "_cp, 3, 3,
               longText, store::MasterField(stored[1]));
    PlaceField(2, 3, 5, "Voller MWSt.-Satz [%] für Einnahmen ? "_cp, 42, 5, "#####",
               store::MasterField(stored[2]));
    PlaceField(3, 3, 7, "Ermäßigter MWSt.-Satz [%] für Einnahmen ? "_cp, 46, 7, "#####",
               store::MasterField(stored[3]));
    PlaceField(4, 3, 9, "Steuerzeichen für die Druckerinitialisierung, z.B. 27/64/27/77 ? "_cp, 3,
               10, longText, store::MasterField(stored[4]));
    PlaceField(5, 3, 12, "Bezeichnung des Transferkontos (Konto 0) ? "_cp, 47, 12, Text(25, '?'),
               store::MasterField(stored[5]));
    std::int16_t result = ui::kFormRunning;
    ui::FieldEditor(kFields, FormFields, result);
    // Every leaving key keeps what was typed: the page has no cancel.
    for (int i = 1; i <= kFields; ++i) store::SetMasterField(stored[i], FormFields.EditValue[i]);
    // Trims the stored fields and the form's initial values alike, so that a difference in blanks
    // that trimming removes does not count as a change below.
    TrimMasterData();
    for (int i = 1; i <= kFields; ++i) {
        // The flag is set but not cleared here: a change made on an earlier page and not yet saved
        // stays marked.
        if (store::MasterField(stored[i]) != FormFields.InitialValue[i]) MasterDataChanged = true;
    }
    AskSaveMasterData();
}

}  // namespace masterdata
