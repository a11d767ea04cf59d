#include "frame/program.h"

#include "frame/termination.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "ui/direct_video.h"
#include "ui/windows.h"

namespace frame {

void RunProgram() {
    // 2. The toolkit: windows first, because every later step may open one.
    ui::InitScreen();
    ui::InitVideo();
    ui::InitMouse();
    // 3. The frame module.
    InitTermination();
    platform::SetCtrlBreakCheck(false);
    platform::ClrScr();
    ui::OpenWindow(8, 2, 72, 9, 0x3E, 0x1E, "FINORAK", 0x70);
    platform::WriteLn(" Taste drücken, um das Programm zu beenden ..."_cp);
    platform::ReadKey();
    EndProgram(0);
}

}  // namespace frame
