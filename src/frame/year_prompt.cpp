#include "frame/year_prompt.h"

#include <limits>

#include "platform/system.h"
#include "platform/terminal/console.h"
#include "store/data_state.h"
#include "store/number_texts.h"
#include "ui/windows.h"

namespace frame {

namespace {
constexpr std::int32_t kFirstYear = 1989;
}  // namespace

bool YearOfEntry(const Text& line, std::int32_t today, std::int32_t& year) {
    year = today;
    if (!line.empty() && !store::ParseInteger(line, year)) return false;
    if (year < std::numeric_limits<std::int16_t>::min() ||
        year > std::numeric_limits<std::int16_t>::max())
        return false;
    if (year >= 89 && year <= 99)
        year += 1900;
    else if (year >= 0 && year <= 88)
        year += 2000;
    return year >= kFirstYear;
}

void YearPrompt() {
    ui::OpenWindow(8, 2, 72, 9, 0x3E, 0x1E, "", 0x70);
    std::int32_t today = platform::Today().year;
    platform::WriteLn();
    platform::WriteLn();
    platform::Write(" Buchführung für welches Kalenderjahr ? "_cp);
    int inputX = platform::WhereX(), inputY = platform::WhereY();
    platform::WriteLn();
    platform::Write(" RETURN-Taste = " + std::to_string(today));
    std::int32_t year = 0;
    for (;;) {
        platform::GotoXY(inputX, inputY);
        if (YearOfEntry(platform::ReadLine(64), today, year)) break;
        platform::GotoXY(inputX, inputY);
        platform::ClrEol();
    }
    ui::CloseWindow();
    store::Year = static_cast<std::int16_t>(year);
    store::YearText = std::to_string(year).substr(2, 2);
}

}  // namespace frame
