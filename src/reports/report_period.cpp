#include "reports/report_period.h"

#include <string>

#include "platform/terminal/console.h"
#include "store/data_state.h"
#include "store/number_texts.h"
#include "ui/windows.h"

namespace reports {

ReportPeriodState ReportPeriod{"01.01.", "31.12.", 101, 1231};

namespace {

constexpr std::size_t kDateLength = 6;

std::int32_t NumberAt(std::string_view date, std::size_t start) {
    std::int32_t value = 0;
    if (start < date.size()) store::ParseInteger(date.substr(start, 2), value);
    return value;
}

// Brings a typed day into the form TT.MM.; false when it cannot be done.
bool CompleteDate(Text& text) {
    std::size_t p = text.find('.');
    if (p == 1) {
        text = ("0" + text).substr(0, kDateLength);
        p = 2;
    }
    if (p != 2) return false;
    auto monthPoint = [&text] {
        std::size_t q = text.size() > 3 ? text.find('.', 3) : std::string::npos;
        return q == std::string::npos ? 0 : q - 2;  // from 1 within characters 4 to 6
    };
    std::size_t q = monthPoint();
    if (q == 0) {
        text = (text + ".").substr(0, kDateLength);
        q = monthPoint();
    }
    if (q == 2) {
        text = (text.substr(0, 3) + "0" + text.substr(3)).substr(0, kDateLength);
        q = 3;
    }
    return q == 3;
}

bool ValidDay(const Text& text, std::int16_t& key) {
    std::int32_t day = 0, month = 0;
    bool read = store::ParseInteger(text.substr(0, 2), day) &&
                store::ParseInteger(text.substr(3, 2), month);
    if (!read || day < 1 || day > 31 || month < 1 || month > 12) return false;
    key = static_cast<std::int16_t>(day + 100 * month);
    return true;
}

}  // namespace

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
    const int x = platform::WhereX(), y = platform::WhereY();
    for (;;) {
        platform::GotoXY(x, y);
        platform::ClrEol();
        Text text = platform::ReadLine(kDateLength);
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

std::int16_t CompletePeriodDate(Text& text) {
    text = text.substr(0, kDateLength);
    std::int16_t key = 0;
    if (!CompleteDate(text) || !ValidDay(text, key)) return 0;
    return key;
}

std::int16_t PeriodKey(std::string_view date) {
    return static_cast<std::int16_t>(NumberAt(date, 0) + 100 * NumberAt(date, 3));
}

bool InReportPeriod(std::string_view date) {
    std::int16_t key = PeriodKey(date);
    return ReportPeriod.FirstKey <= key && key <= ReportPeriod.LastKey;
}

Text PeriodText() {
    return ReportPeriod.FirstDay + " bis " + ReportPeriod.LastDay + store::YearText;
}

}  // namespace reports
