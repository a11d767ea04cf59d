// Shared set-up of the main loop tests: what start-up leaves behind.
#pragma once

#include <string>
#include <string_view>

#include "frame/main_loop.h"
#include "frame/menu_tree.h"
#include "frame/termination.h"
#include "platform/cp437.h"
#include "platform/system.h"
#include "platform/video.h"
#include "reports/output_device.h"
#include "reports/report_period.h"
#include "store/data_state.h"
#include "support/test_support.h"
#include "ui/menu.h"
#include "ui/windows.h"

namespace frametest {

// The state start-up hands to the main loop: toolkit and menu tables ready,
// year 1993, screen output and the whole year as the period.
inline void StartMainLoopState(std::string_view keys) {
    testsupport::UseKeys(keys);
    static char program[] = "finorak";
    char* argv[] = {program, nullptr};
    platform::SetArguments(1, argv);
    ui::InitScreen();
    ui::BuildMenuTables(frame::MenuTree);
    frame::InitTermination();
    store::Year = 1993;
    store::BookingCount = 0;
    reports::OutputDevice = "CON";
    reports::PageLength = 23;
    reports::ReportPeriod = {"01.01.", "31.12.", 101, 1231};
    frame::MenuNumber = 1;
    frame::ItemNumber = 1;
}

// Runs the main loop until the program ends (the end of the key script
// ends it with its own status); returns the exit status.
inline int RunMainLoop() {
    return testsupport::RunUntilEnd([] { frame::MainLoop(); });
}

}  // namespace frametest
