#include "ui/pick_list.h"

#include <algorithm>

#include "store/data_state.h"
#include "store/number_texts.h"
#include "store/records.h"
#include "ui/direct_video.h"
#include "ui/list_box.h"
#include "ui/windows.h"

namespace ui {

namespace {

constexpr int kEntryLength = 33;
constexpr int kAccountEntries = 61;  // account 0 and one half of the accounts
constexpr int kFirstExpenseAccount = 61;
constexpr int kAccountNumberWidth = 3;
constexpr int kStandardTextWidth = 28;
// The list of the money accounts stands at the left, the others where they start.
constexpr int kMoneyListLeft = 3;

// The entries of the pick list on show.
Text PickBuffer[kAccountEntries];

Text AccountEntry(int account) {
    return "[" + store::IntToText(account, kAccountNumberWidth) + "]  " +
           store::MasterField(store::AccountName(account));
}

// Fills PickBuffer for kind; the number of entries.
int FillPickBuffer(int kind) {
    int count = 0;
    if (kind == 0 || kind == 1) {
        PickBuffer[count++] = AccountEntry(0);
        for (int a = kind == 0 ? 1 : kFirstExpenseAccount; count < kAccountEntries; ++a)
            PickBuffer[count++] = AccountEntry(a);
    } else if (kind == 2) {
        for (int m = 1; m <= store::kMoneyAccountCount; ++m)
            PickBuffer[count++] =
                store::IntToText(m, 1) + "  " + store::MasterField(store::MoneyAccountName(m));
    } else {
        for (int t = 1; t <= store::kStandardTextCount; ++t)
            PickBuffer[count++] = store::MasterField(store::StandardText(t));
    }
    // A wider first entry widens the box.
    PickBuffer[0] = (PickBuffer[0] + Text(20, ' ')).substr(0, kEntryLength);
    return count;
}

Text AccountText(int account) {
    return FitText(store::IntToText(account, 0), kAccountNumberWidth, ' ');
}

}  // namespace

Text PickList(int kind) {
    if (kind < 0 || kind > 3) return {};
    int count = FillPickBuffer(kind);
    SaveArea(1, 1, 80, 25);
    ResetListBoxLayout();
    if (kind == 2) ListBoxSettings.BoxLeft = kMoneyListLeft;
    ListBox(PickBuffer, kEntryLength, count);
    CloseWindow();
    if (LastKey == 27) return {};
    switch (kind) {
        case 0: return AccountText(Selected - 1);
        case 1: return AccountText(Selected == 1 ? 0 : Selected + kFirstExpenseAccount - 2);
        case 2: return store::IntToText(Selected, 0);
        default:
            return FitText(store::MasterField(store::StandardText(Selected)), kStandardTextWidth,
                           ' ');
    }
}

}  // namespace ui
