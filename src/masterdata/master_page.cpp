/*
 * Holds what the master data pages share: the form tables, the mark for unsaved changes, the
 * page's frame, the trimming and the save question. A page opens with OpenMasterPage, compares its
 * fields after TrimMasterData and ends with AskSaveMasterData. That last step closes the two
 * windows of the first, so the two calls belong together.
 */
#include "masterdata/master_page.h"

#include <cstdint>

#include "masterdata/master_save.h"
#include "platform/terminal/console.h"
#include "platform/terminal/keyboard.h"
#include "store/book_writes.h"
#include "store/data_state.h"
#include "store/error_box.h"
#include "store/records.h"
#include "store/trim_text.h"
#include "ui/windows.h"

namespace masterdata {

bool MasterDataChanged = false;
ui::FormFieldTables FormFields;

void InitMasterData() { MasterDataChanged = false; }

namespace {

void TrimStoredField(store::TextField field) {
    Text text = store::MasterField(field);
    store::TrimText(text);
    store::SetMasterField(field, text);
}

// Asks the question once; true for "j" or "J".
bool UserWantsToSave() {
    ui::OpenWindow(1, 10, 80, 15, 30, 44, "", 7);
    platform::WriteLn();
    platform::WriteLn(
        " Die Stammdaten wurden seit dem Programmstart verändert und nicht gesichert!"_cp);
    platform::Write(
        " Sollen die Stammdaten in die Datei FINORAK.STD eingetragen werden (j=ja) ?"_cp);
    // One key decides: anything but j or J means no.
    return platform::ToCapital(platform::ReadKeyStroke().ch) == 'J';
}

}  // namespace

// Opens two windows, the heading above and the form below; the later output goes to the second.
void OpenMasterPage(std::string_view title) {
    ui::OpenWindow(1, 1, 80, 6, 4, 14, "", 7);
    platform::WriteLn();
    platform::WriteLn(title);
    platform::Write("Esc, PgUp, PgDown   (EingLösch, Bild↑, Bild↓): ENDE"_cp);
    ui::OpenWindow(1, 7, 80, 25, 4, 14, "", 7);
}

// Goes through the master data of all pages, not just the one shown, and trims the form's initial
// values too, so that both sides of a page's comparison are treated alike.
void TrimMasterData() {
    for (store::TextField field :
         {store::kCompanyName, store::kFullVatRate, store::kReducedVatRate, store::kPrinterCodes}) {
        TrimStoredField(field);
    }
    // Accounts count from 0, the transfer account included; money accounts and standard texts
    // below count from 1.
    for (int account = 0; account < store::kAccountCount; ++account) {
        TrimStoredField(store::AccountName(account));
    }
    for (int m = 1; m <= store::kMoneyAccountCount; ++m) {
        TrimStoredField(store::MoneyAccountName(m));
        TrimStoredField(store::MoneyAccountBalance(m));
    }
    for (int t = 1; t <= store::kStandardTextCount; ++t) {
        TrimStoredField(store::StandardText(t));
    }
    for (int i = 1; i <= ui::kMaxFormFields; ++i) store::TrimText(FormFields.InitialValue[i]);
}

void AskSaveMasterData() {
    // The form and the heading of the page, closed even when there is nothing to save.
    ui::CloseWindow();
    ui::CloseWindow();
    if (!MasterDataChanged) return;
    // Each question opens a window of its own, and every way out closes it once: after a save,
    // before asking again, and behind the loop for a no or the break.
    while (UserWantsToSave()) {
        platform::IoResult code = SaveMasterData();
        // When the file was changed outside, SaveMasterData has already told the user and reread
        // the books, so asking again would make no sense.
        if (code == 0 || code == store::kChangedOutside) {
            ui::CloseWindow();
            return;
        }
        store::ErrorBox(code);
        // A failure after the new data took their place is reported once:
        // they are saved, so there is nothing to ask again.
        if (!MasterDataChanged) break;
        ui::CloseWindow();
    }
    ui::CloseWindow();
}

}  // namespace masterdata
