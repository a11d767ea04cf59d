// FINORAK on a terminal.
#include "frame/program.h"
#include "platform/signals.h"
#include "platform/system.h"
#include "platform/terminal_backend.h"

int main(int argc, char** argv) {
    platform::InstallSignalHandling();
    platform::SetArguments(argc, argv);
    if (!platform::StartTerminal()) return 1;
    frame::RunProgram();
}
