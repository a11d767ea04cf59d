#include "frame/program.h"

#include "bookings/bookings_start.h"
#include "frame/directory_prompt.h"
#include "frame/main_loop.h"
#include "frame/menu_tree.h"
#include "frame/startup.h"
#include "frame/termination.h"
#include "frame/year_prompt.h"
#include "masterdata/master_page.h"
#include "platform/printer/printer.h"
#include "platform/signals.h"
#include "platform/system.h"
#include "platform/terminal/console.h"
#include "store/data_state.h"
#include "ui/direct_video.h"
#include "ui/field_editor.h"
#include "ui/list_box.h"
#include "ui/menu.h"
#include "ui/windows.h"

namespace frame {

void StartModules() {
    // 1. The run-time's exit chain, the printer channel (its destination
    // opens when the first byte is printed) and the data store.
    platform::InitExitChain();
    platform::PrinterOpen();
    store::InitDataState();
    // 2. The toolkit: windows first, because every later step may open one.
    ui::InitScreen();
    ui::BuildMenuTables(MenuTexts());
    ui::InitVideo();
    ui::InitMouse();
    ui::InitListBox();
    ui::InitFieldEditor();
    // The modules above the toolkit.
    masterdata::InitMasterData();
    bookings::InitBookings();
    // 3. The frame module.
    InitTermination();
    InitMainLoop();
}

int ProgramMain(int argc, char** argv, bool (*startScreen)()) {
    platform::InstallSignalHandling();
    platform::SetArguments(argc, argv);
    if (!startScreen()) return 1;
    RunProgram();
}

void RunProgram() {
    StartModules();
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
