/*
 * Lets the user edit the booking in the BookingBuffer and puts the result back there. The values
 * go from the buffer to InitialValue, come out of the field editor in EditValue, are trimmed and
 * return to the buffer with kind, rate and date in their standard form. A voucher that starts with
 * "#" leads to another pass of the editor, showing the booking it names. SetupBookingForm has to
 * run before BookingForm, and judging the values is left to the caller.
 */
#include "bookings/booking_form.h"

#include <string>

#include "bookings/booking_records.h"
#include "platform/terminal/console.h"
#include "store/data_state.h"
#include "store/number_texts.h"
#include "store/records.h"
#include "store/trim_text.h"
#include "ui/windows.h"

namespace bookings {

ui::FormFieldTables BookingFormFields;

namespace {

constexpr int kTitleField = 1;
// Form field 2 belongs to index 0 of store::kBookingFields and field 9 to index 7.
constexpr int kVoucherField = 2, kAmountField = 5, kMoneyAccountField = 8;
constexpr std::size_t kDateLength = 6;
constexpr std::uint8_t kColourFormAttr = 30, kMonochromeFormAttr = 7;

// The store field behind form field i (2..9).
store::TextField StoredField(int i) { return store::kBookingFields[i - kVoucherField]; }

Text TitleLine(std::int16_t n) {
    return "B U C H U N G   " + std::to_string(n) + Text(30, ' ') + "Esc-Taste: ENDE";
}

void DropTrailingBlanks(Text& text) {
    std::size_t last = text.find_last_not_of(' ');
    // In a text of nothing but blanks the search gives npos, and the erase from 0 empties it.
    text.erase(last == Text::npos ? 0 : last + 1);
}

// Voucher and the number fields lose the blanks at both ends, kind, date
// and text only those at the end.
void TrimEditValues() {
    for (int i = kVoucherField; i <= kBookingFormFields; ++i) {
        Text& value = BookingFormFields.EditValue[i];
        bool bothEnds = i == kVoucherField || (i >= kAmountField && i <= kMoneyAccountField);
        if (bothEnds)
            store::TrimText(value);
        else
            DropTrailingBlanks(value);
    }
}

// TrimEditValues has to run first, so that blanks in front of the "#" are gone.
bool IsCopy() {
    const Text& voucher = BookingFormFields.EditValue[kVoucherField];
    return !voucher.empty() && voucher[0] == '#';
}

// Whether a "#k" voucher names another stored booking, and which.
bool CopyNumber(std::int16_t n, std::int32_t& k) {
    // Call this only after IsCopy: on an empty voucher substr(1) would throw.
    std::string_view number =
        std::string_view(BookingFormFields.EditValue[kVoucherField]).substr(1);
    return store::ParseInteger(number, k) && k >= 1 && k <= store::BookingCount && k != n;
}

void KeepEditValues() {
    for (int i = kVoucherField; i <= kBookingFormFields; ++i)
        store::SetBookingField(StoredField(i), BookingFormFields.EditValue[i]);
    // The rewriting from here on comes after BookingChanged has been settled and does not set it.
    Text kind = store::BookingField(store::kKind);
    if (kind == "e") store::SetBookingField(store::kKind, "E");
    if (kind == "a") store::SetBookingField(store::kKind, "A");
    // RateErrors accepts "0" as a booking without tax.
    if (store::BookingField(store::kVatRate).empty()) store::SetBookingField(store::kVatRate, "0");
    store::SetBookingField(store::kDate, CompleteDate(store::BookingField(store::kDate)));
}

bool Dot(const Text& d, std::size_t position) {  // 1-based
    return position <= d.size() && d[position - 1] == '.';
}

}  // namespace

void SetupBookingForm() {
    struct Layout {
        int row;
        std::string_view label;
        Text mask;
    };
    // Entry 0 is a filler that makes the index equal to the form field's number. The title label
    // stays empty here, because BookingForm writes it with the booking number on each pass.
    const Layout layout[kBookingFormFields + 1] = {
        {},
        {1, "", ""},
        {3, "Beleg ? ", Text(10, '?')},
        {5, "Einnahme oder Ausgabe (E/A) ? ", "?"},
        {7, "Datum (TT.MM.) ? ", "######"},
        {9, "Bruttobetrag [DM] (0 = Löschen) ? "_cp, "##########"},
        {11, "Mehrwertsteuer-Satz [%] ? ", "#####"},
        {13, "E/A-Kontonummer (F7 = Menü)? "_cp, "###"},
        {15, "Geldbestandkonto (F8 = Menü)? "_cp, "#"},
        {17, "Buchungstext (F9 = Menü)? "_cp, Text(28, '?')},
    };
    for (int i = 1; i <= kBookingFormFields; ++i) {
        BookingFormFields.LabelColumn[i] = 3;
        BookingFormFields.LabelRow[i] = static_cast<std::uint8_t>(layout[i].row);
        BookingFormFields.FieldColumn[i] = 40;
        BookingFormFields.FieldRow[i] = static_cast<std::uint8_t>(layout[i].row);
        BookingFormFields.LabelText[i] = Text(layout[i].label);
        BookingFormFields.Mask[i] = layout[i].mask;
    }
}

bool BookingForm(std::int16_t n) {
    // Reset once and not on each pass: typing "#17" marks the booking as changed, and that has to
    // survive the next pass so that a copy left as it is still gets stored.
    BookingChanged = false;
    for (;;) {
        BookingFormFields.LabelText[kTitleField] = TitleLine(n);
        for (int i = kVoucherField; i <= kBookingFormFields; ++i)
            BookingFormFields.InitialValue[i] = store::BookingField(StoredField(i));
        platform::TextAttr = ui::ColourDisplay ? kColourFormAttr : kMonochromeFormAttr;
        ui::PickKeysEnabled = true;
        ui::FieldEditor(kBookingFormFields, BookingFormFields, FormResult);
        // The editor has widened the initial values to their masks.
        for (int i = kVoucherField; i <= kBookingFormFields; ++i) {
            // The comparison has to come before TrimEditValues; afterwards a padded field would
            // differ from its initial value without having been edited.
            if (BookingFormFields.EditValue[i] != BookingFormFields.InitialValue[i])
                BookingChanged = true;
        }
        TrimEditValues();
        // FormResult is not looked at here, so a "#" entry ended with Esc brings up the copy and
        // does not leave the form.
        if (!IsCopy()) break;
        // A copy shows the old booking under this number for editing; a "#"
        // that names no other booking drops everything typed in this pass.
        std::int32_t k = 0;
        if (CopyNumber(n, k) && !ReadBooking(static_cast<std::int16_t>(k))) return false;
    }
    KeepEditValues();
    return true;
}

// "1.1" becomes "1.1.", then "01.1." and at last "01.01.".
Text CompleteDate(const Text& typed) {
    Text d = typed;
    auto cut = [&d] {
        if (d.size() > kDateLength) d.resize(kDateLength);
    };
    if (d.empty() || d.back() != '.') d += '.';
    cut();
    if (Dot(d, 2)) d = "0" + d;
    cut();
    // This works only after the day has two digits, as the dot behind a one-digit month is then in
    // place 5: "12.3." becomes "12.03.".
    if (Dot(d, 5)) d = d.substr(0, 3) + "0" + d.substr(3, 2);
    cut();
    // "0103" ends up without a dot in place 3, so it comes back as typed and ValidDate refuses it.
    return Dot(d, 3) && Dot(d, 6) ? d : typed;
}

}  // namespace bookings
