// Shared set-up of the main loop tests: what start-up leaves behind.
#pragma once

#include <string>
#include <string_view>

#include "frame/main_loop.h"
#include "frame/menu_tree.h"
#include "frame/termination.h"
#include "platform/cp437.h"
#include "platform/system.h"
#include "platform/terminal/video.h"
#include "reports/output_device.h"
#include "reports/report_period.h"
#include "store/data_state.h"
#include "support/fresh_program.h"
#include "support/test_support.h"
#include "ui/menu.h"
#include "ui/windows.h"

namespace frametest {

// The state start-up hands to the main loop: a fresh program with the
// year 1993 and no bookings.
inline void StartMainLoopState(std::string_view keys) {
    testsupport::StartFreshProgram(keys);
    store::Year = 1993;
}

// Runs the main loop until the program ends (the end of the key script
// ends it with its own status); returns the exit status.
inline int RunMainLoop() {
    return testsupport::RunUntilEnd([] { frame::MainLoop(); });
}

}  // namespace frametest
