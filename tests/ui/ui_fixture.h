// Shared set-up of the toolkit tests: a script backend, the toolkit started
// with a chosen first argument, and whole-screen snapshots.
#pragma once

#include <string>
#include <string_view>

#include "platform/system.h"
#include "platform/terminal/script_backend.h"
#include "platform/terminal/video.h"
#include "support/fresh_program.h"
#include "support/test_support.h"
#include "ui/windows.h"

namespace uitest {

// A fresh program on a blank screen; firstArgument empty means none.
inline void StartScreen(std::string_view keys, std::string_view firstArgument = {}) {
    testsupport::StartFreshProgram(keys, firstArgument);
}

// Every cell gets its own character and attribute, so that a misplaced copy shows.
inline void FillPattern() {
    for (int r = 0; r < platform::kScreenRows; ++r)
        for (int c = 0; c < platform::kScreenColumns; ++c)
            platform::VideoMemory[r][c] = {static_cast<std::uint8_t>('a' + (r * 7 + c) % 26),
                                           static_cast<std::uint8_t>((r * 31 + c * 3) & 0xFF)};
}

// The whole screen, characters and attributes.
inline std::string Snapshot() { return platform::ScreenText() + platform::ScreenAttributes(); }

}  // namespace uitest
