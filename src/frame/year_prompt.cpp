/*
 * Asks for the booking year in a dialog, repeats the question until store::YearOfEntry accepts the
 * entry, and passes the result to the store.
 */
#include "frame/year_prompt.h"

#include "platform/system.h"
#include "platform/terminal/console.h"
#include "store/books_location.h"
#include "store/open_books.h"
#include "ui/windows.h"

namespace frame {

void YearPrompt() {
    ui::OpenWindow(8, 2, 72, 9, 0x3E, 0x1E, "", 0x70);
    std::int32_t today = platform::Today().year;
    platform::WriteLn();
    platform::WriteLn();
    platform::Write(" Buchführung für welches Kalenderjahr ? "_cp);
    // The input position is kept because the hint is written below it; each attempt starts here
    // again after the rejected text is cleared.
    int inputX = platform::WhereX(), inputY = platform::WhereY();
    platform::WriteLn();
    platform::Write(" RETURN-Taste = " + std::to_string(today));
    std::int32_t year = 0;
    for (;;) {
        platform::GotoXY(inputX, inputY);
        if (store::YearOfEntry(platform::ReadLine(64), today, year)) break;
        platform::GotoXY(inputX, inputY);
        platform::ClrEol();
    }
    ui::CloseWindow();
    store::SetBooksYear(static_cast<std::int16_t>(year));
}

}  // namespace frame
