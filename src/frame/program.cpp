#include "frame/program.h"

#include "frame/termination.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace frame {

void RunProgram() {
    // 3. The frame module.
    InitTermination();
    platform::SetCtrlBreakCheck(false);
    platform::ClrScr();
    platform::ReadKey();
    EndProgram(0);
}

}  // namespace frame
