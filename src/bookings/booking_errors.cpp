/*
 * Shows the faults of a booking on the form and turns the user's answer into FormResult, from
 * which the booking loop takes its next step. The form must still be on the screen, since the
 * messages are placed by its rows. A separate window reports a full bookings file.
 */
#include "bookings/booking_errors.h"

#include "bookings/booking_records.h"
#include "platform/terminal/console.h"
#include "platform/terminal/keyboard.h"
#include "platform/text.h"
#include "store/error_box.h"
#include "ui/prompts.h"
#include "ui/windows.h"

namespace bookings {

namespace {

constexpr int kBlinkingLightRed = 12 + 16;
// The entries in rows 5 to 15 start at column 40 and are at most ten wide, so column 52 lies clear
// of them.
constexpr int kMessageColumn = 52;
constexpr std::uint8_t kEsc = 27;

struct ErrorMessage {
    BookingErrors bit;
    int row;  // the row of the field concerned
    std::string_view text;
};

// The rows repeat those in SetupBookingForm and have to move with them. Three messages can share
// row 11 because RateErrors returns at most one of their bits.
constexpr ErrorMessage kMessages[] = {
    {ErrKind, 5, "E oder A erforderlich"},     {ErrDate, 7, "Datum falsch"},
    {ErrAmount, 9, "Betrag falsch"},           {ErrRateText, 11, "MWSt.-Satz falsch"},
    {ErrMasterRates, 11, "Stammdaten falsch"}, {ErrRateNotAllowed, 11, "MWSt.-Satz unzulässig"_cp},
    {ErrAccount, 13, "Konto-Nr. falsch"},      {ErrMoneyAccount, 15, "Konto-Nr. falsch"},
};

}  // namespace

void ShowBookingErrors(BookingErrors errors) {
    platform::TextColor(kBlinkingLightRed);
    for (const ErrorMessage& message : kMessages) {
        if ((errors & message.bit) == 0) continue;
        platform::GotoXY(kMessageColumn, message.row);
        platform::Write(message.text);
    }
    if (errors == 0) return;
    ui::OpenWindow(1, 23, 80, 25, 138, 12, "", 112);
    // Master rates can only be mended in the master data: no correction here.
    if ((errors & ErrMasterRates) != 0) {
        platform::Write("  zurück zum Hauptmenü: beliebige Taste  "_cp);
        FormResult = 0;
    } else {
        platform::Write("  Korrektur: Taste RETURN;  zurück zum Hauptmenü: Taste ESC"_cp);
        FormResult = kStayForCorrection;
    }
    platform::KeyStroke key = platform::ReadKeyStroke();
    ui::CloseWindow();
    // Esc is also recognised as a scan code with ch 0. Any other key, not just RETURN, keeps the
    // result set above.
    if (key.ch == kEsc || (key.ch == 0 && key.scan == kEsc)) FormResult = 0;
}

void ShowBookingFileFull() {
    store::OpenErrorWindow();
    platform::WriteLn(" Die Buchungsdatei ist voll: höchstens 32767 Buchungen pro Jahr."_cp);
    platform::Write(" Taste ...");
    ui::WaitForAnyKey();
    ui::CloseWindow();
}

}  // namespace bookings
