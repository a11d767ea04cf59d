#include "masterdata/master_page.h"

#include <cstdint>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "store/data_state.h"
#include "store/error_box.h"
#include "store/records.h"
#include "ui/windows.h"

namespace masterdata {

bool MasterDataChanged = false;
ui::FormFieldTables FormFields;

namespace {

// No text of the program is longer than 80 characters; a longer one can
// only come from unusable data.
constexpr std::size_t kLongestUsableText = 81;

void TrimStoredField(store::TextField field) {
    Text text = store::MasterField(field);
    TrimText(text);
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
    std::uint8_t key = platform::ReadKey();
    // An extended key is one key: its scan code must not reach the next reader.
    if (key == 0) platform::ReadKey();
    return key == 'j' || key == 'J';
}

}  // namespace

void OpenMasterPage(std::string_view title) {
    ui::OpenWindow(1, 1, 80, 6, 4, 14, "", 7);
    platform::WriteLn();
    platform::WriteLn(title);
    platform::Write("Esc, PgUp, PgDown   (EingLösch, Bild↑, Bild↓): ENDE"_cp);
    ui::OpenWindow(1, 7, 80, 25, 4, 14, "", 7);
}

void TrimText(Text& text) {
    if (text.size() > kLongestUsableText) text.clear();
    std::size_t first = text.find_first_not_of(' ');
    if (first == Text::npos) {
        text.clear();
        return;
    }
    std::size_t last = text.find_last_not_of(' ');
    text = text.substr(first, last - first + 1);
}

void TrimMasterData() {
    for (store::TextField field :
         {store::kCompanyName, store::kFullVatRate, store::kReducedVatRate, store::kPrinterCodes}) {
        TrimStoredField(field);
    }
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
    for (int i = 1; i <= ui::kMaxFormFields; ++i) TrimText(FormFields.InitialValue[i]);
}

void AskSaveMasterData() {
    ui::CloseWindow();
    ui::CloseWindow();
    if (!MasterDataChanged) return;
    while (UserWantsToSave()) {
        platform::IoResult code = SaveMasterData();
        if (code == 0) {
            ui::CloseWindow();
            return;
        }
        store::ErrorBox(code);
        ui::CloseWindow();
    }
    ui::CloseWindow();
}

}  // namespace masterdata
