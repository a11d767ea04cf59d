#include "platform/printer/printer.h"

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/files/file_faults.h"
#include "platform/printer/printer_destination.h"
#include "platform/system.h"

namespace platform {

namespace {

// Enough for several pages of a report, few enough to keep a printer busy.
constexpr std::size_t kBufferSize = 16384;

// The first kind that serves the destination text takes it.
const PrinterDestination* const kKinds[] = {&PdfDestination, &CommandDestination, &FileDestination};

struct PrinterChannel {
    const PrinterDestination* open = nullptr;  // the kind of the open destination, or none
    std::string destination;                   // its text, looked up at every opening
    std::string collected;                     // bytes not passed on yet
    IoResult failure = 0;                      // a failed pass-on not yet reported
    // The destination was not ready for bytes passed on in this job: the
    // rest of the job is not offered to it, or every further page of a long
    // report would wait the whole patience again.
    bool notReady = false;
    PrintJobInfo job;  // what the running job was described as
};
PrinterChannel channel;

std::string Destination() {
    return NamedPrinterDestination() ? std::getenv("FINORAK_LPT1") : kDefaultPrinterFile;
}

IoResult OpenDestination() {
    // A reader that has gone must give a write fault, not end the program.
    signal(SIGPIPE, SIG_IGN);
    std::string destination = Destination();
    channel.destination = destination;
    IoResult code = 0;
    if (TakeFileFault(FileOp::Open, destination, code)) return code;
    for (const PrinterDestination* kind : kKinds) {
        if (!kind->serves(destination)) continue;
        code = kind->open(destination);
        if (code == 0) channel.open = kind;
        return code;
    }
    return 0;
}

void Abandon() {
    channel.collected.clear();
    if (channel.open != nullptr) channel.open->abandon();
    channel.open = nullptr;
}

// The collected bytes to the destination; a destination that failed is given up.
IoResult PassOn() {
    if (channel.collected.empty() || channel.open == nullptr) return 0;
    IoResult code = channel.open->take(channel.collected);
    channel.collected.clear();
    if (code != 0) Abandon();
    if (code == kDeviceNotReady) channel.notReady = true;
    return code;
}

// At the program's end nothing can show a failure any more.
void EndLastJob() { EndPrintJob(); }

IoResult TakeFailure() {
    IoResult code = channel.failure;
    channel.failure = 0;
    return code;
}

}  // namespace

bool NamedPrinterDestination() {
    const char* value = std::getenv("FINORAK_LPT1");
    return value != nullptr && value[0] != '\0';
}

void PrinterOpen() {
    EndPrintJob();
    // The last job of the run is delivered too, however the program ends.
    RegisterExitStep(EndLastJob);
}

namespace {

// The bytes and what follows them as one write: one look at the fault seam
// and at the buffer for a report line and its end.
IoResult Collect(std::string_view bytes, std::string_view following) {
    if (bytes.empty() && following.empty()) return 0;
    if (channel.failure != 0) return TakeFailure();
    if (channel.notReady) return kDeviceNotReady;
    IoResult code = 0;
    if (channel.open == nullptr && (code = OpenDestination()) != 0) return code;
    // Every report line passes here: the open destination's text, not the
    // environment, serves the fault seam.
    if (TakeFileFault(FileOp::Write, channel.destination, code)) return code;
    channel.collected.append(bytes).append(following);
    return channel.collected.size() >= kBufferSize ? PassOn() : 0;
}

}  // namespace

IoResult PrinterWrite(std::string_view bytes) { return Collect(bytes, {}); }

IoResult PrinterWriteLn(std::string_view bytes) { return Collect(bytes, "\r\n"); }

IoResult PrinterFlush() {
    if (channel.failure != 0) return TakeFailure();
    return PassOn();
}

IoResult PrinterSheetEnd() {
    IoResult code = PrinterFlush();
    if (code == 0 && channel.open != nullptr && channel.open->sheetEnd != nullptr)
        code = channel.open->sheetEnd();
    return code;
}

IoResult EndPrintJob() {
    channel.failure = 0;
    channel.notReady = false;
    IoResult code = PassOn();
    if (code == 0 && channel.open != nullptr) code = channel.open->endJob();
    channel.open = nullptr;
    channel.job = {};
    return code;
}

void DescribePrintJob(const PrintJobInfo& info) { channel.job = info; }

const PrintJobInfo& RunningJob() { return channel.job; }

void PrinterPassOnBeforeWait() {
    IoResult code = PassOn();
    if (code != 0) channel.failure = code;
}

}  // namespace platform
