// Framed pop-up windows over a stack of saved screen areas, the colour
// scheme of desktop and menus, the main screen and the cursor shape.
#pragma once

#include <cstdint>
#include <string_view>

namespace ui {

using Byte = std::uint8_t;

// True when colours are used; false gives the fixed monochrome attributes.
extern bool ColourDisplay;
// The cursor shape at start: high byte start line, low byte end line.
extern std::uint16_t SavedCursorShape;

struct ColourSchemeSettings {
    Byte DesktopFore, DesktopBack;  // desktop pattern
    Byte BarFore, BarBack;          // menu bar
    Byte BarSelFore, BarSelBack;    // selected menu title
    Byte DropFrameAttr;             // drop-down frames, ends of separator lines
    Byte DropTextAttr;              // drop-down items and separator lines
    Byte DropSelAttr;               // highlighted drop-down item
};
extern ColourSchemeSettings ColourScheme;

// One saved rectangle: inclusive edges and its cells row by row (two heap blocks).
struct SavedArea {
    Byte Left, Top, Right, Bottom;
    std::uint8_t* Image;  // (Right - Left + 1) * (Bottom - Top + 1) cells of 2 bytes
};
struct WindowStackState {
    SavedArea* slots[256];
    Byte level;  // index of the top slot; slot 0 is the base entry (0, 0, 81, 26)
};
extern WindowStackState WindowStack;
extern bool StackReady;

// Display detection, monochrome choice by a first argument containing M, stack base.
void InitScreen();
void OpenWindow(Byte left, Byte top, Byte right, Byte bottom, Byte frameAttr, Byte textAttr,
                std::string_view title, Byte titleAttr);
void CloseWindow();
void DiscardWindow();
void SaveArea(Byte left, Byte top, Byte right, Byte bottom);
void RestoreArea(bool putBack);
void DrawFrame(Byte left, Byte top, Byte right, Byte bottom, Byte attr);
void SetCursorShape(Byte startLine, Byte endLine);
void OpenMainScreen();
void CloseMainScreen();
// The toolkit's step in the exit chain.
void ExitHook();

}  // namespace ui
