#include "frame/program.h"

#include "frame/directory_prompt.h"
#include "frame/main_loop.h"
#include "frame/menu_tree.h"
#include "frame/startup.h"
#include "frame/termination.h"
#include "frame/year_prompt.h"
#include "platform/console.h"
#include "platform/printer.h"
#include "platform/system.h"
#include "store/data_state.h"
#include "ui/direct_video.h"
#include "ui/list_box.h"
#include "ui/menu.h"
#include "ui/windows.h"

namespace frame {

void RunProgram() {
    // 1. The printer channel; its destination opens when the first byte is printed.
    platform::PrinterOpen();
    // 2. The toolkit: windows first, because every later step may open one.
    ui::InitScreen();
    ui::BuildMenuTables(MenuTree);
    ui::InitVideo();
    ui::InitMouse();
    ui::InitListBox();
    // 3. The frame module.
    InitTermination();
    store::MasterData =
        static_cast<store::MasterDataRecord*>(platform::GetMem(store::kMasterDataSize));
    platform::SetCtrlBreakCheck(false);
    platform::ClrScr();
    // 4. to 7.
    MemoryCheck();
    ProgramSetUp();
    YearPrompt();
    DirectoryPrompt();
    MainLoop();
}

}  // namespace frame
