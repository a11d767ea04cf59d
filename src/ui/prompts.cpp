#include "ui/prompts.h"

#include "platform/terminal/keyboard.h"
#include "platform/text.h"

namespace ui {

bool ReadYesNo() {
    for (;;) {
        std::uint8_t answer = platform::ToCapital(platform::ReadKeyStroke().ch);
        if (answer == 'J' || answer == 'N') return answer == 'J';
    }
}

void WaitForAnyKey() { platform::ReadKeyStroke(); }

}  // namespace ui
