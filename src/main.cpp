// FINORAK on a terminal.
#include "frame/program.h"
#include "platform/system.h"

int main(int argc, char** argv) {
    platform::SetArguments(argc, argv);
    frame::RunProgram();
}
