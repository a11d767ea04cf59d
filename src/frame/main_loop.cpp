#include "frame/main_loop.h"

#include <string>

#include "bookings/booking_actions.h"
#include "bookings/search_bookings.h"
#include "bookings/sort_bookings.h"
#include "frame/menu_tree.h"
#include "frame/termination.h"
#include "frame/title_area.h"
#include "masterdata/master_pages.h"
#include "platform/printer/printer.h"
#include "platform/system.h"
#include "platform/terminal/console.h"
#include "platform/text.h"
#include "reports/evaluation.h"
#include "reports/money_ledger.h"
#include "reports/output_device.h"
#include "reports/report_period.h"
#include "store/data_state.h"
#include "store/error_box.h"
#include "ui/menu.h"
#include "ui/windows.h"
#include "utilities/documentation.h"
#include "utilities/dos_shell.h"

namespace frame {

std::int16_t MenuNumber = 1;
std::int16_t ItemNumber = 1;

void InitMainLoop() {
    MenuNumber = 1;
    ItemNumber = 1;
}

namespace {

void ClearScreenGrey() {
    platform::TextColor(7);
    platform::TextBackground(0);
    platform::ClrScr();
}

void EndOfProgram() {
    ClearScreenGrey();
    platform::EndProgram(0);
}

void SortByDate() {
    // Sorting fewer than two bookings has nothing to do.
    if (store::BookingCount > 1) {
        bookings::SortBookings();
    }
}

// What each item of the menu tree runs; an item without an entry, or with
// no action yet, runs nothing.
struct MenuAction {
    std::int16_t menu;
    std::int16_t item;
    void (*run)();  // nullptr: the action is not part of the program yet
};

constexpr MenuAction kMenuActions[] = {
    {1, 1, utilities::ShowProgramInfo},
    {1, 2, utilities::ShowOperatingHints},
    {1, 3, [] { utilities::ShowHandbookScreen(0); }},
    {1, 4, [] { utilities::ShowHandbookScreen(1); }},
    {1, 5, [] { utilities::ShowHandbookScreen(2); }},
    {2, 1, masterdata::EditGeneralMasterData},
    {2, 2, [] { masterdata::EditAccountList("Einnahmekonten  1..30", 0); }},
    {2, 3, [] { masterdata::EditAccountList("Einnahmekonten 31..60", 30); }},
    {2, 4, [] { masterdata::EditAccountList("Ausgabekonten 61..90", 60); }},
    {2, 5, [] { masterdata::EditAccountList("Ausgabekonten 91..120", 90); }},
    {2, 6, masterdata::EditMoneyAccounts},
    {2, 7, masterdata::EditStandardTexts},
    {3, 1, bookings::NewBookings},
    {3, 2, bookings::ChangeBookings},
    {3, 3, bookings::ErrorSearch},
    {4, 1, [] { reports::EvaluationReport(reports::IncomeTable); }},
    {4, 2, [] { reports::EvaluationReport(reports::ExpenseTable); }},
    {4, 3, [] { reports::EvaluationReport(reports::TotalResultOnly); }},
    {4, 4, [] { reports::EvaluationReport(reports::TablesAndTotal); }},
    {4, 5, [] { reports::EvaluationReport(reports::SingleAccount); }},
    {4, 6, [] { reports::EvaluationReport(reports::AccountSumsThenTotal); }},
    {4, 7, reports::MoneyLedgerReport},
    {4, 8, [] { reports::SetReportPeriod(true); }},
    {4, 9, [] { reports::SelectOutputDevice(true); }},
    {5, 1, bookings::SearchBookings},
    {5, 2, SortByDate},
    {6, 1, utilities::DosShell},
    {6, 2, EndOfProgram},
};

void RunMenuAction(std::int16_t menu, std::int16_t item) {
    for (const MenuAction& action : kMenuActions) {
        if (action.menu == menu && action.item == item) {
            if (action.run != nullptr) action.run();
            return;
        }
    }
}

}  // namespace

void DrawStatusLine() {
    ui::OpenWindow(3, 7, 40, 10, 2, 12, " Für Auswertungen: "_cp, 0x70);
    platform::Write(" Ausgabegerät: "_cp);
    platform::WriteLn(reports::OutputDevice == "CON" ? "Bildschirm" : "Drucker");
    // The second line is the window's last: a line end would scroll the first away.
    platform::Write(" Zeitraum: " + reports::ReportPeriod.FirstDay + " - " +
                    reports::ReportPeriod.LastDay + std::to_string(store::Year));
    ui::DiscardWindow();
}

void MainLoop() {
    for (;;) {
        ClearScreenGrey();
        ui::OpenMainScreen();
        DrawTitleArea();
        DrawStatusLine();
        ui::SetCursorShape(0x20, 0);
        ui::MainMenu(MenuNumber, ItemNumber);
        ui::SetCursorShape(static_cast<ui::Byte>(ui::SavedCursorShape >> 8),
                           static_cast<ui::Byte>(ui::SavedCursorShape & 0xFF));
        ui::CloseMainScreen();
        ClearScreenGrey();
        if (!ui::MenuCancelled) {
            platform::ClrScr();
            RunMenuAction(MenuNumber, ItemNumber);
            // What one action printed is one print job; a job that could not
            // be delivered (a PDF file not written) shows its printer failure.
            store::ErrorBox(platform::EndPrintJob());
        }
    }
}

}  // namespace frame
