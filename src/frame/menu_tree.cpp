/*
 * Holds the whole menu as constant tables and serves it in two ways. MenuTexts copies titles and
 * item texts into the table that the menu module is built from, and RunMenuItem turns the menu and
 * item number chosen there back into a call. Both walk the same kMenuTree, so the text shown and
 * the action run stay together as long as an entry is changed in its table only.
 */
#include "frame/menu_tree.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "bookings/booking_actions.h"
#include "bookings/search_bookings.h"
#include "bookings/sort_bookings.h"
#include "frame/main_loop.h"
#include "masterdata/account_list.h"
#include "masterdata/general_master_data.h"
#include "masterdata/money_accounts.h"
#include "masterdata/standard_texts.h"
#include "platform/system.h"
#include "platform/text.h"
#include "reports/evaluation_report.h"
#include "reports/money_ledger.h"
#include "reports/output_device.h"
#include "reports/report_period.h"
#include "store/data_state.h"
#include "utilities/dos_shell.h"
#include "utilities/help_screens.h"

namespace frame {

namespace {

// One line of a drop-down: its text and what choosing it runs; a separator
// (" ") is never chosen.
struct MenuItem {
    std::string_view text;
    // A plain function pointer without arguments: the lambdas in the tables fix the arguments
    // themselves and cannot capture anything.
    void (*run)();
};

// One title of the bar (with its own blanks around it) with its drop-down.
struct Menu {
    std::string_view title;
    // Only a view, so the item array must outlive the menu; the constant arrays below last for the
    // whole program.
    std::span<const MenuItem> items;
};

// An account list page is titled like its menu item.
constexpr std::string_view kIncome1 = "Einnahmekonten  1..30";
constexpr std::string_view kIncome31 = "Einnahmekonten 31..60";
constexpr std::string_view kExpense61 = "Ausgabekonten 61..90";
constexpr std::string_view kExpense91 = "Ausgabekonten 91..120";

void SortByDate() {
    // Sorting fewer than two bookings has nothing to do.
    if (store::BookingCount > 1) bookings::SortBookings();
}

// EndProgram does not come back, so the steps that MainLoop has after an action are not reached
// from here.
void EndOfProgram() {
    ClearScreenGrey();
    platform::EndProgram(0);
}

constexpr MenuItem kInformation[] = {
    {"FINORAK-Info", utilities::ShowProgramInfo},
    {"Bedienungshinweise", utilities::ShowOperatingHints},
    {"Handbuch drucken", [] { utilities::ShowHandbookScreen(0); }},
    {"Gründer-Handbuch"_cp, [] { utilities::ShowHandbookScreen(1); }},
    {"BWL-Handbuch", [] { utilities::ShowHandbookScreen(2); }},
};

// The number passed with an account list is one less than the first account of its page: 30 goes
// with 31..60, 90 with 91..120.
constexpr MenuItem kMasterData[] = {
    {"Allgemeine Stammdaten", masterdata::EditGeneralMasterData},
    {kIncome1, [] { masterdata::EditAccountList(kIncome1, 0); }},
    {kIncome31, [] { masterdata::EditAccountList(kIncome31, 30); }},
    {kExpense61, [] { masterdata::EditAccountList(kExpense61, 60); }},
    {kExpense91, [] { masterdata::EditAccountList(kExpense91, 90); }},
    {"Geldbestandkonten", masterdata::EditMoneyAccounts},
    {"Buchungstexte", masterdata::EditStandardTexts},
};

constexpr MenuItem kBookings[] = {
    {"Neue Buchungen", bookings::NewBookings},
    {"Buchung ändern"_cp, bookings::ChangeBookings},
    {"Fehler suchen", bookings::ErrorSearch},
};

// The true in the last two entries marks the call from the menu; ProgramSetUp calls the same two
// functions with false at the start.
constexpr MenuItem kEvaluation[] = {
    {"Geld-Einnahmen", [] { reports::EvaluationReport(reports::IncomeTable); }},
    {"Geld-Ausgaben", [] { reports::EvaluationReport(reports::ExpenseTable); }},
    {"Gesamtergebnis", [] { reports::EvaluationReport(reports::TotalResultOnly); }},
    {"Einnahmen/Ausgaben/Gesamt", [] { reports::EvaluationReport(reports::TablesAndTotal); }},
    {"Einzelnes E/A-Konto", [] { reports::EvaluationReport(reports::SingleAccount); }},
    {"Summen der E/A-Konten", [] { reports::EvaluationReport(reports::AccountSumsThenTotal); }},
    {"Bankkonten", reports::MoneyLedgerReport},
    {"Auswertungszeitraum", [] { reports::SetReportPeriod(true); }},
    {"Ausgabegerät festlegen"_cp, [] { reports::SelectOutputDevice(true); }},
};

constexpr MenuItem kOther[] = {
    {"Buchungen Suchen", bookings::SearchBookings},
    {"Sortieren (Datum)", SortByDate},
};

constexpr MenuItem kEnd[] = {
    {"DOS", utilities::DosShell},
    {"Ende", EndOfProgram},
};

// The bar from left to right.
constexpr Menu kMenuTree[ui::kMenuCount] = {
    {" Information ", kInformation}, {" Stammdaten ", kMasterData}, {" Buchungen ", kBookings},
    {" Auswertung ", kEvaluation},   {" Sonstiges ", kOther},       {" Ende ", kEnd},
};
// Every list leaves room for its end mark.
static_assert(std::ranges::all_of(kMenuTree, [](const Menu& menu) {
    // Slots are filled from 1, so the end mark lands at size + 1, which must still be a valid
    // index. The nine items of kEvaluation put it in slot 10 and so need at least 11 slots.
    return menu.items.size() + 1 < ui::kMenuSlots;
}));

// RunMenuItem recognises a separator by this exact text, so a separator line in a table must be a
// single blank.
constexpr std::string_view kSeparator = " ";
constexpr std::string_view kEndMark = "#";

}  // namespace

// Menus and slots count from 1 here while kMenuTree counts from 0, hence the m - 1; index 0 of
// titles and items stays empty.
ui::MenuTextTable MenuTexts() {
    ui::MenuTextTable texts{};
    for (int m = 1; m <= ui::kMenuCount; ++m) {
        const Menu& menu = kMenuTree[m - 1];
        texts.titles[m] = menu.title;
        int slot = 0;
        // A separator takes a slot like any other line, although RunMenuItem does not count it.
        for (const MenuItem& item : menu.items) texts.items[m][++slot] = item.text;
        texts.items[m][++slot] = kEndMark;
    }
    return texts;
}

// Both numbers count from 1. An item below 1 or beyond the last selectable line matches nothing,
// and the loop ends without a call.
void RunMenuItem(std::int16_t menu, std::int16_t item) {
    if (menu < 1 || menu > ui::kMenuCount) return;
    int selectable = 0;
    for (const MenuItem& line : kMenuTree[menu - 1].items) {
        if (line.text == kSeparator) continue;
        // With the lines A, separator, B, item 2 runs B, although B stands in slot 3.
        if (++selectable == item) {
            line.run();
            return;
        }
    }
}

}  // namespace frame
