#include "frame/title_area.h"

#include "frame/termination.h"
#include "platform/terminal/console.h"
#include "ui/windows.h"

namespace frame {

namespace {

// The letters of FINORAK, five rows each: '#' a full block, '^' an upper and
// '_' a lower half block for the rounded corners.
constexpr const char* kLetters[][5] = {
    {"#####", "#    ", "#### ", "#    ", "#    "},  // F
    {"###", " # ", " # ", " # ", "###"},            // I
    {"#   #", "##  #", "# # #", "#  ##", "#   #"},  // N
    {"_###_", "#   #", "#   #", "#   #", "^###^"},  // O
    {"####_", "#   #", "####^", "#  # ", "#   #"},  // R
    {"_###_", "#   #", "#####", "#   #", "#   #"},  // A
    {"#  _^", "# _^ ", "##   ", "# ^_ ", "#  ^_"},  // K
};

char Glyph(char pattern) {
    switch (pattern) {
        case '#': return '\xDB';
        case '_': return '\xDC';
        case '^': return '\xDF';
        default: return ' ';
    }
}

Text LetterRow(int row) {
    Text text(7, ' ');
    bool first = true;
    for (const auto& letter : kLetters) {
        if (!first) text += "  ";
        first = false;
        for (const char* p = letter[row]; *p != '\0'; ++p) text += Glyph(*p);
    }
    return text;
}

}  // namespace

void DrawTitleArea() {
    ui::OpenWindow(10, 13, 71, 25, 2, 12, "", 0x70);
    platform::WriteLn();
    for (int row = 0; row < 5; ++row) platform::WriteLn(LetterRow(row));
    platform::WriteLn();
    platform::WriteLn(ProgramNotice);
    // A picture that stays behind the prompts, not a window to close.
    ui::DiscardWindow();
}

}  // namespace frame
