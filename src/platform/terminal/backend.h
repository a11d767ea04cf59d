// The one virtual interface of the program: the display and input device
// under the console. The terminal backend is what a user runs; the script
// backend drives every behaviour test.
#pragma once

#include <memory>
#include <string>

#include "platform/terminal/keyboard.h"

namespace platform {

// One input event: a key, or a mouse report (pointer motion in cells since
// the last report, buttons held, wheel steps with negative upwards).
struct InputEvent {
    enum class Kind { Key, Mouse } kind = Kind::Key;
    KeyStroke key;
    int dx = 0, dy = 0;
    int buttons = 0;  // bit 0 left, bit 1 right
    int wheel = 0;
};

class Backend {
  public:
    virtual ~Backend() = default;
    // Brings VideoMemory and Cursor onto the display (only what changed).
    virtual void Show() = 0;
    // Next input event; timeoutMs < 0 waits for ever. False when nothing came.
    virtual bool NextEvent(InputEvent& event, int timeoutMs) = 0;
    virtual void Bell() = 0;
    virtual void Sleep(int ms) = 0;
    // Whether mouse reports can come at all, and turning them on or off
    // (only the list box reads the mouse).
    virtual bool HasMouse() = 0;
    // False on a display without colours, which shows the monochrome attributes.
    virtual bool ShowsColours() = 0;
    virtual void MouseReporting(bool on) = 0;
    // Hands the terminal over in its normal state with the screen rows above
    // the cursor left visible as plain text (for a program started from here)
    // and takes it back afterwards.
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
    // The last step of the program: the screen rows above the cursor stay
    // visible as plain text and the terminal is left clean.
    virtual void Shutdown() = 0;
};

// The backend in use; set once at start by the program's entry.
Backend& ActiveBackend();
void InstallBackend(std::unique_ptr<Backend> backend);

}  // namespace platform
