#include "frame/program.h"

#include "frame/startup.h"
#include "frame/termination.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/system.h"
#include "store/data_state.h"
#include "ui/windows.h"

namespace frame {

void RunProgram() {
    // 2. The toolkit: windows first, because every later step may open one.
    ui::InitScreen();
    // 3. The frame module.
    InitTermination();
    store::MasterData =
        static_cast<store::MasterDataRecord*>(platform::GetMem(store::kMasterDataSize));
    platform::SetCtrlBreakCheck(false);
    platform::ClrScr();
    MemoryCheck();
    ProgramSetUp();
    YearPrompt();
    DirectoryPrompt();
    platform::ReadKey();
    EndProgram(0);
}

}  // namespace frame
