// Mouse reports as the terminal sends them, through the decoding of the
// terminal backend and the mouse service, to the codes the list box reads.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/terminal/backend.h"
#include "platform/terminal/terminal_map.h"
#include "support/null_backend.h"
#include "support/test_support.h"
#include "ui/direct_video.h"

namespace {

using platform::InputEvent;

// Delivers what one read of the terminal holds: mouse reports decoded as
// the terminal backend decodes them, then a key, so that every read ends.
class ReportBackend : public testsupport::NullBackend {
  public:
    void Read(const std::string& bytes) {
        std::size_t at = 0;
        while ((at = bytes.find('\033', at)) != std::string::npos) {
            std::size_t next = bytes.find('\033', at + 1);
            std::string body =
                bytes.substr(at + 1, next == std::string::npos ? next : next - at - 1);
            InputEvent event;
            if (platform::DecodeMouseReport(std::u32string(body.begin(), body.end()), tracking_,
                                            event))
                events_.push_back(event);
            at = at + 1;
        }
        InputEvent key;
        key.key = {'x', 0};
        events_.push_back(key);
    }

    bool NextEvent(InputEvent& event, int) override {
        if (events_.empty()) return false;
        event = events_.front();
        events_.pop_front();
        return true;
    }
    bool HasMouse() override { return true; }

  private:
    std::deque<InputEvent> events_;
    platform::MouseTracking tracking_;
};

// One session: each row is one read while the list box waits, in order.
TEST(MouseReports, EachReadGivesTheListBoxItsCode) {
    const struct {
        const char* what;
        std::string bytes;
        int code;
    } reads[] = {
        {"the first report only places the pointer", "\033[<35;40;13M", 'x'},
        {"press and release in one read", "\033[<0;40;13M\033[<0;40;13m",
         ui::mousecode::LeftButton},
        {"right press and release", "\033[<2;40;13M\033[<2;40;13m", ui::mousecode::RightButton},
        {"three rows down", "\033[<35;40;14M\033[<35;40;15M\033[<35;40;16M", ui::mousecode::Down},
        {"three more, at once after the code", "\033[<35;40;17M\033[<35;40;18M\033[<35;40;19M",
         ui::mousecode::Down},
        {"three rows up", "\033[<35;40;18M\033[<35;40;17M\033[<35;40;16M", ui::mousecode::Up},
        {"three columns right", "\033[<35;43;16M", ui::mousecode::Right},
        {"a wheel step up", "\033[<64;43;16M", ui::mousecode::Up},
        {"a wheel step down", "\033[<65;43;16M", ui::mousecode::Down},
        {"two rows are too little", "\033[<35;43;17M\033[<35;43;18M", 'x'},
        {"old form press and release", "\033[M K2\033[M#K2", ui::mousecode::LeftButton},
        {"a malformed report is nothing", "\033[<0;0;0M", 'x'},
    };
    auto owned = std::make_unique<ReportBackend>();
    ReportBackend& backend = *owned;
    testsupport::UseKeys("");
    platform::InstallBackend(std::move(owned));
    ui::InitMouse();
    ASSERT_TRUE(ui::MousePresent);
    for (const auto& read : reads) {
        SCOPED_TRACE(read.what);
        backend.Read(read.bytes);
        EXPECT_EQ(ui::ReadKeyOrMouse(), read.code);
        platform::DiscardKeys();
    }
}

}  // namespace
