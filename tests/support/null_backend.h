// A backend that shows nothing and delivers nothing, for tests that
// replace only the part of a backend they drive (the input, say).
#pragma once

#include "platform/terminal/backend.h"

namespace testsupport {

// Shows nothing, rings nothing, sleeps not at all, and has no input: the
// next event never comes. Colours are shown, a mouse is not there.
class NullBackend : public platform::Backend {
  public:
    void Show() override {}
    bool NextEvent(platform::InputEvent&, int) override { return false; }
    void Bell() override {}
    void Sleep(int) override {}
    bool HasMouse() override { return false; }
    bool ShowsColours() override { return true; }
    void MouseReporting(bool) override {}
    void Suspend() override {}
    void Resume() override {}
    void Shutdown() override {}
};

}  // namespace testsupport
