/*
 * Runs the three actions of the bookings menu. Each one shows an explanation window, reads a key
 * and, unless the user backs out, hands a booking number to BookingLoop, which does the editing.
 * New bookings start one behind BookingCount, changes at a typed or remembered number, and the
 * error search at the first stored booking that ValidateBooking rejects. The actions close their
 * own window before the loop opens the form, and they share the BookingBuffer with it.
 */
#include "bookings/booking_actions.h"

#include <string>

#include "bookings/booking_check.h"
#include "bookings/booking_errors.h"
#include "bookings/booking_loop.h"
#include "bookings/booking_records.h"
#include "platform/terminal/console.h"
#include "platform/terminal/keyboard.h"
#include "platform/text.h"
#include "store/data_state.h"
#include "store/number_texts.h"
#include "ui/prompts.h"
#include "ui/windows.h"

namespace bookings {

std::int16_t StartNumber = 0;

namespace {

constexpr std::uint8_t kEsc = 27, kEnter = 13;
constexpr std::size_t kNumberLength = 8;

// The window stays open on return; the calling action has to close it on each way out.
void OpenExplanation(ui::Byte top, ui::Byte bottom) {
    ui::OpenWindow(1, top, 80, bottom, 30, 90, " B U C H U N G E N ", 112);
}

}  // namespace

void NewBookings() {
    ClearBooking();
    OpenExplanation(4, 18);
    platform::WriteLn();
    platform::WriteLn(" Sie können die Buchungsdaten ganz normal eintippen oder auch eine"_cp);
    platform::WriteLn(
        " alte Buchung einkopieren und anschließend bearbeiten: Geben Sie die alte"_cp);
    platform::WriteLn(
        " Buchungsnummer mit einem führenden \"#\" an, und drücken Sie die Esc-Taste!"_cp);
    platform::WriteLn(" Beispiel:");
    platform::WriteLn(" Beleg?  #17      (& Esc-Taste, es erscheint Buchung Nummer 17)");
    platform::WriteLn();
    platform::WriteLn(" Falls keine echte Einnahme oder Ausgabe, sondern eine Weiterleitung des");
    platform::WriteLn(" Geldes innerhalb der Geldbestandkonten stattfindet (z.B. vom Girokonto in");
    platform::WriteLn(
        " die Handkasse), muß das neutrale E/A-Konto 0 benutzt werden. Dann sind zwei"_cp);
    platform::WriteLn(" Buchungen erforderlich (z.B. Girokonto: Ausgabe; Handkasse: Einnahme.)");
    platform::WriteLn();
    platform::Write(" Bitte auf eine Taste drücken. "_cp);
    platform::KeyStroke key = platform::ReadKeyStroke();
    ui::CloseWindow();
    // The window is already closed when the key is judged, so neither this return nor the one
    // below leaves it open.
    if (key.ch == '0' || key.ch == kEsc) return;
    // This has to come before the cast below: with 32767 bookings stored the next number would be
    // 32768, which does not fit std::int16_t.
    if (store::BookingCount >= store::kMaxBookings) {
        ShowBookingFileFull();
        return;
    }
    // With 17 bookings stored the form opens on number 18, for which ReadBooking supplies a blank
    // booking.
    BookingLoop(static_cast<std::int16_t>(store::BookingCount + 1));
}

void ChangeBookings() {
    ClearBooking();
    ui::OpenWindow(10, 9, 70, 20, 30, 90, "", 112);
    platform::WriteLn();
    platform::WriteLn(" Löschen einer Buchung: Bruttobetrag auf 0 ändern."_cp);
    platform::WriteLn(" Ändern einer Buchung: Neue Werte überschreiben."_cp);
    platform::WriteLn();
    platform::WriteLn(" Mit der PgUp/PgDown- (Bild↑/Bild↓-) Taste können Sie"_cp);
    platform::WriteLn(" jederzeit in den Buchungen vorwärts/rückwärts blättern."_cp);
    platform::WriteLn();
    platform::WriteLn(" Gesamtzahl der Buchungen: " + std::to_string(store::BookingCount));
    platform::Write(" Mit welcher Buchung möchten Sie beginnen? "_cp);
    platform::KeyStroke key = platform::ReadKeyStroke();
    // Enter has to be caught here: its code 13 lies below '0', so it would otherwise reach the
    // branch that goes on with StartNumber.
    if (key.ch == '0' || key.ch == kEsc || key.ch == kEnter) {
        ui::CloseWindow();
        return;
    }
    // ReadKeyStroke has already taken the first key, so it is echoed by hand and put in front of
    // the rest of the line: '1' and then "7" give "17". A key below '0', such as the blank, takes
    // the other branch and begins at the remembered StartNumber.
    if (key.ch > '0') {
        platform::WriteChar(static_cast<char>(key.ch));
        Text number = static_cast<char>(key.ch) + platform::ReadLine(kNumberLength);
        // The first key and a full line of eight characters make nine, so the joined text is cut
        // back.
        if (number.size() > kNumberLength) number.resize(kNumberLength);
        std::int32_t k = 0;
        // A refused entry leaves before the assignment below, so StartNumber keeps its earlier
        // value.
        if (!store::ParseInteger(number, k) || k < 1 || k > store::BookingCount) {
            ui::CloseWindow();
            return;
        }
        StartNumber = static_cast<std::int16_t>(k);
    } else if (StartNumber < 1 || StartNumber > store::BookingCount) {
        // Without a number chosen before, or one a sort has cut off, there
        // is nowhere to begin.
        ui::CloseWindow();
        return;
    }
    ui::CloseWindow();
    BookingLoop(StartNumber);
}

void ErrorSearch() {
    OpenExplanation(4, 18);
    platform::WriteLn();
    platform::WriteLn(" Sie können jetzt nach Fehlbuchungen suchen. Fehler sind nur"_cp);
    platform::WriteLn(" möglich, wenn Sie nach dem Buchen noch einmal die Stammdaten"_cp);
    platform::WriteLn(" geändert haben. Fehlbuchungen entstehen insbesondere wenn Sie:"_cp);
    platform::WriteLn(" - ein verwendetes Buchungskonto nachträglich löschen"_cp);
    platform::WriteLn(" - den Mehrwertsteuersatz nachträglich ändern"_cp);
    platform::WriteLn();
    platform::WriteLn(" Wird eine solche Fehlbuchung entdeckt, so wird automatisch zur");
    platform::WriteLn(" Funktion \"Buchung ändern\" verzweigt. Zur Korrektur können Sie"_cp);
    platform::WriteLn(" entweder die Buchung ändern, oder die benötigten Konten im"_cp);
    platform::WriteLn(" \"Stammdaten\"-Menü neu anzulegen."_cp);
    platform::WriteLn();
    platform::Write(" Esc - Abbrechen, jede andere Taste startet die Fehlersuche ...");
    // Keys typed ahead are dropped, so that a leftover one cannot start the search before the text
    // has been read.
    platform::DiscardKeys();
    platform::KeyStroke key = platform::ReadKeyStroke();
    ui::CloseWindow();
    if (key.ch == kEsc) return;
    // The counter is an int because a 16-bit one could not get past 32767, and with a full file
    // the loop would not end.
    for (int i = 1; i <= store::BookingCount; ++i) {
        auto number = static_cast<std::int16_t>(i);
        // This fills the BookingBuffer, which ValidateBooking() without arguments then checks. A
        // failed read has already been shown, so the search just ends.
        if (!ReadBooking(number)) return;
        if (ValidateBooking() != 0) {
            // The search does not resume after the loop; another run begins at booking 1 again and
            // finds the next bad one.
            BookingLoop(number);
            return;
        }
    }
    // Reached only when no booking failed, which includes an empty file; the count shown is then
    // 0.
    ui::OpenWindow(1, 8, 80, 14, 30, 90, " B U C H U N G E N ", 112);
    platform::WriteLn();
    platform::WriteLn(Text(" Keine Fehler bei der Überprüfung aller "_cp) +
                      std::to_string(store::BookingCount) + " Buchungen entdeckt!");
    platform::WriteLn();
    platform::Write(" Taste ...");
    platform::DiscardKeys();
    ui::WaitForAnyKey();
    ui::CloseWindow();
}

}  // namespace bookings
