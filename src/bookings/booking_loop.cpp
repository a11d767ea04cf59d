#include "bookings/booking_loop.h"

#include "bookings/booking_check.h"
#include "bookings/booking_errors.h"
#include "bookings/booking_form.h"
#include "bookings/booking_records.h"
#include "platform/terminal/console.h"
#include "store/data_state.h"
#include "ui/field_editor.h"
#include "ui/windows.h"

namespace bookings {

namespace {

// The number the form result leads to; 0 ends the loop.
int NextNumber(int n) {
    switch (FormResult) {
        case ui::kFormPgUp:
            if (n > 1) return n - 1;
            platform::Write("\a");
            return 1;
        case ui::kFormPgDn: return n + 1;
        case ui::kFormTab: return store::BookingCount + 1;
        case kStayForCorrection: return n;
        default: return 0;
    }
}

}  // namespace

void BookingLoop(std::int16_t start) {
    // Record 0 is reserved, and nothing lies behind the one new booking.
    if (start < 1 || start > store::BookingCount + 1) return;
    std::int16_t n = start;
    ui::OpenWindow(1, 1, 80, 20, 36, 30, "B u c h u n g e n", 112);
    SetupBookingForm();
    FormResult = 0;
    for (;;) {
        if (FormResult != kStayForCorrection && !ReadBooking(n)) break;
        BookingChanged = false;
        if (!BookingForm(n)) break;
        if (AmountIsZero(store::BookingField(store::kGrossAmount))) {
            ClearBooking();
            // A new booking without an amount is nothing to store.
            if (n > store::BookingCount) {
                if (FormResult == ui::kFormPgDn) FormResult = kStayForCorrection;
                BookingChanged = false;
            }
        }
        BookingErrors errors = ValidateBooking();
        ShowBookingErrors(errors);
        if (FormResult != kStayForCorrection && errors == 0 && BookingChanged) WriteBooking(n);
        int next = NextNumber(n);
        if (next == 0) break;
        if (next > store::kMaxBookings) {
            // The year's file is full: the last booking is shown again.
            ShowBookingFileFull();
            next = store::kMaxBookings;
            FormResult = ui::kFormPgDn;
        }
        n = static_cast<std::int16_t>(next);
    }
    ui::CloseWindow();
}

}  // namespace bookings
