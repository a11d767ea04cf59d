// The input pump: events from the backend become waiting keys and the state
// of the emulated mouse service.
#include <deque>

#include "platform/printer/printer.h"
#include "platform/terminal/backend.h"
#include "platform/terminal/keyboard.h"
#include "platform/terminal/mouse.h"

namespace platform {

namespace {

struct InputState {
    std::deque<KeyStroke> keys;  // keys typed and not yet read
    bool scanPending = false;    // ReadKey returned 0; the scan code comes next
    std::uint8_t pendingScan = 0;
    int pointerX = 319, pointerY = 103;  // virtual pointer in pixels (640 x 200)
    int held = 0;                        // buttons held now, from every report
    int clicked = 0;                     // buttons pressed since the last MouseRead
    int pressCount[2] = {0, 0};          // presses since the last MousePressCount
    bool mouseRead = false;              // the list box reads the mouse
};
InputState input;

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The buttons held follow every report, so that a release that comes after
// the list box has ended still lets go; motion and presses count only while
// the list box reads the mouse.
void TakeMouse(const InputEvent& e) {
    int pressed = e.buttons & ~input.held;
    input.held = e.buttons;
    if (!input.mouseRead) return;
    input.pointerX = Clamp(input.pointerX + e.dx * 8, 0, 639);
    // A wheel step moves the pointer three rows: enough to count as a move.
    input.pointerY = Clamp(input.pointerY + (e.dy + 3 * e.wheel) * 8, 0, 199);
    for (int b = 0; b < 2; ++b)
        if (pressed & (1 << b)) ++input.pressCount[b];
    input.clicked |= pressed;
}

// Takes one event; timeoutMs < 0 waits for ever. False when none came.
bool Pump(int timeoutMs) {
    InputEvent e;
    if (!ActiveBackend().NextEvent(e, timeoutMs)) return false;
    if (e.kind == InputEvent::Kind::Key)
        input.keys.push_back(e.key);
    else
        TakeMouse(e);
    return true;
}

void PumpWaiting() {
    while (Pump(0)) {
    }
}

}  // namespace

std::uint8_t ReadKey() {
    if (input.scanPending) {
        input.scanPending = false;
        return input.pendingScan;
    }
    PrinterPassOnBeforeWait();
    ActiveBackend().Show();
    while (input.keys.empty()) Pump(-1);
    KeyStroke k = input.keys.front();
    input.keys.pop_front();
    if (k.ch != 0) return k.ch;
    input.scanPending = true;
    input.pendingScan = k.scan;
    return 0;
}

KeyStroke ReadKeyStroke() {
    KeyStroke k;
    k.ch = ReadKey();
    if (k.ch == 0) k.scan = ReadKey();
    return k;
}

bool KeyPressed() {
    if (input.scanPending || !input.keys.empty()) return true;
    ActiveBackend().Show();
    // Until the next input of any kind: only input changes this answer or
    // the mouse's, so a loop that polls them costs nothing while none comes.
    Pump(-1);
    PumpWaiting();
    return !input.keys.empty();
}

void DiscardKeys() {
    PumpWaiting();
    input.keys.clear();
    input.scanPending = false;
}

bool MouseReset() {
    input.held = input.clicked = 0;
    input.pressCount[0] = input.pressCount[1] = 0;
    return ActiveBackend().HasMouse();
}

void MouseRead(int& buttons, int& x, int& y) {
    PumpWaiting();
    buttons = input.held | input.clicked;
    input.clicked = 0;
    x = input.pointerX;
    y = input.pointerY;
}

void MouseSetPointer(int x, int y) {
    input.pointerX = Clamp(x, 0, 639);
    input.pointerY = Clamp(y, 0, 199);
}

int MousePressCount(int button) {
    PumpWaiting();
    int b = button == 0 ? 0 : 1;
    int n = input.pressCount[b];
    input.pressCount[b] = 0;
    return n;
}

void MouseReporting(bool on) {
    input.mouseRead = on;
    ActiveBackend().MouseReporting(on);
}

}  // namespace platform
