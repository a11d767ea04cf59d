// The buttons the mouse service answers for, with the terminal's reports
// decoded as the terminal backend decodes them.
#include "platform/terminal/mouse.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "platform/terminal/backend.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/keyboard.h"

namespace {

using platform::InputEvent;

class BytesBackend : public platform::Backend {
  public:
    // One read of the terminal, decoded whole.
    void Read(const std::string& bytes) {
        auto now = platform::InputClock::now();
        decoder_.Take(bytes, now);
        for (InputEvent e; decoder_.Next(e, now + std::chrono::seconds(1));) events_.push_back(e);
    }

    void Show() override {}
    bool NextEvent(InputEvent& event, int) override {
        if (events_.empty()) return false;
        event = events_.front();
        events_.pop_front();
        return true;
    }
    void Bell() override {}
    void Sleep(int) override {}
    bool HasMouse() override { return true; }
    bool ShowsColours() override { return true; }
    void MouseReporting(bool) override {}
    void Suspend() override {}
    void Resume() override {}
    void Shutdown() override {}

  private:
    std::deque<InputEvent> events_;
    platform::KeyDecoder decoder_{platform::Charset::Utf8, {}};
};

int ButtonsNow() {
    int buttons = 0, x = 0, y = 0;
    platform::MouseRead(buttons, x, y);
    return buttons;
}

// Each step is one read, taken while the list box reads the mouse or while
// the program waits for a key elsewhere; then the list box asks.
TEST(MouseButtons, AnswerTheCurrentStateAfterEveryReport) {
    const struct {
        const char* what;
        bool listOpen;
        std::string bytes;
        int buttons;
    } steps[] = {
        {"right press in a list", true, "\033[<2;40;13M", 2},
        {"its release after the list closed", false, "\033[<2;40;13m", 0},
        {"a left press outside a list", false, "\033[<0;40;13M", 1},
        {"released in the list", true, "\033[<0;40;13m", 0},
        {"right press in the list again", true, "\033[<2;40;13M", 2},
        {"a motion without buttons: the release went unreported", false, "\033[<35;41;13M", 0},
        {"old form press and release", false, "\033[M\"K2\033[M#K2", 0},
    };
    auto owned = std::make_unique<BytesBackend>();
    BytesBackend& backend = *owned;
    platform::InstallBackend(std::move(owned));
    ASSERT_TRUE(platform::MouseReset());
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.listOpen) {
            platform::MouseReporting(true);
            backend.Read(step.bytes);
            EXPECT_EQ(ButtonsNow(), step.buttons);
            platform::MouseReporting(false);
        } else {
            // The program waits for a key; the reports come before it.
            backend.Read(step.bytes + "k");
            EXPECT_EQ(platform::ReadKey(), 'k');
            platform::MouseReporting(true);
            EXPECT_EQ(ButtonsNow(), step.buttons);
            platform::MouseReporting(false);
        }
    }
    platform::InstallBackend(nullptr);
}

}  // namespace
