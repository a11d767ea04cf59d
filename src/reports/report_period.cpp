/*
 * Keeps the one period that InReportPeriod tests dates against and PeriodText prints, and asks the
 * user for it. SetReportPeriod puts the whole year in place first, then ReadPeriodDate replaces
 * each end in the dialog. Text and key of a day change together, so that the heading names the
 * same days as the test uses.
 */
#include "reports/report_period.h"

#include <string>

#include "platform/terminal/console.h"
#include "store/data_state.h"
#include "store/number_texts.h"
#include "ui/windows.h"

namespace reports {

ReportPeriodState ReportPeriod{"01.01.", "31.12.", 101, 1231};

void SetReportPeriod(bool ask) {
    ReportPeriod = {"01.01.", "31.12.", 101, 1231};
    if (!ask) return;
    ui::OpenWindow(1, 1, 80, 5, 41, 26, " Tabellen ", 112);
    platform::WriteLn();
    platform::Write(" Tabellarische Auswertungen für das Geschäftsjahr "_cp);
    platform::Write(std::to_string(store::Year));
    ui::OpenWindow(1, 6, 80, 25, 41, 78, "", 112);
    platform::WriteLn();
    platform::Write("Zeitraum (es genügt, nur auf die RETURN-Taste zu drücken): "_cp);
    platform::WriteLn();
    ReportPeriod.FirstKey = ReadPeriodDate("erster Tag (TT.MM.) ? ", ReportPeriod.FirstDay);
    ReportPeriod.LastKey = ReadPeriodDate("letzter Tag (TT.MM.)? ", ReportPeriod.LastDay);
    ui::CloseWindow();
    ui::CloseWindow();
}

std::int16_t ReadPeriodDate(std::string_view prompt, Text& date) {
    const Text fallback = date;
    platform::WriteLn();
    platform::Write(prompt);
    // The place behind the prompt is kept so that a refused input is wiped and typed again there.
    const int x = platform::WhereX(), y = platform::WhereY();
    for (;;) {
        platform::GotoXY(x, y);
        platform::ClrEol();
        Text text = platform::ReadLine(kPeriodDateLength);
        // The default goes through the same completion to get its key, so it must be a valid day
        // itself, or empty input would only ask again.
        if (text.empty()) text = fallback;
        std::int16_t key = CompletePeriodDate(text);
        if (key != 0) {
            // The completed day stands where it was typed, the cursor behind
            // it, so that the next question follows on the next line.
            platform::GotoXY(x, y);
            platform::Write(text);
            date = text;
            return key;
        }
    }
}

bool InReportPeriod(std::string_view date) {
    // Both end days belong to the period. A first day after the last leaves a period that holds no
    // date, and a date that does not read has key 0, below that of every valid day.
    std::int16_t key = PeriodKey(date);
    return ReportPeriod.FirstKey <= key && key <= ReportPeriod.LastKey;
}

Text PeriodText() {
    return ReportPeriod.FirstDay + " bis " + ReportPeriod.LastDay + store::YearText;
}

}  // namespace reports
