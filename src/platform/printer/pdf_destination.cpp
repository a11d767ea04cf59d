// "pdf:FOLDER" as printer destination: each print job becomes one PDF file
// FOLDER/FINORAK-JJJJ-MM-TT-hhmmss.pdf (then -2, -3, … for a name taken),
// its pages the sheets the printer would have printed.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "platform/printer/escp_interpreter.h"
#include "platform/printer/pdf_file.h"
#include "platform/printer/pdf_writer.h"
#include "platform/printer/printer.h"
#include "platform/printer/printer_destination.h"

namespace platform {

namespace {

constexpr std::string_view kPrefix = "pdf:";

struct PdfJob {
    std::string destination;  // the destination text of the last job
    std::string folder;       // the host folder the job's file goes to
    std::time_t started;      // when the job's first byte came: the file's name
    EscpPrinter printer;      // the sheets printed so far; its modes last from job to job
};
PdfJob job;
std::time_t fixedTime = 0;  // the job time tests set, 0 for the clock

bool Serves(const std::string& destination) { return destination.starts_with(kPrefix); }

// The folder of the destination text; a leading "~" is the home folder.
std::string HostFolder(const std::string& destination) {
    std::string folder = destination.substr(kPrefix.size());
    const char* home = std::getenv("HOME");
    if (home != nullptr && (folder == "~" || folder.starts_with("~/")))
        folder = home + folder.substr(1);
    return folder.empty() ? "." : folder;
}

// Makes the folder and the folders above it that are missing; 0 or errno.
int MakeFolders(const std::string& folder) {
    struct stat status {};
    if (stat(folder.c_str(), &status) == 0) return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
    std::size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0) {
        int error = MakeFolders(folder.substr(0, slash));
        if (error != 0) return error;
    }
    return mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST ? 0 : errno;
}

IoResult PrinterCode(int error) {
    return error == ENOSPC || error == EDQUOT ? kDiskFull : kDeviceNotReady;
}

// The folder is made and checked at the job's first byte, so that a folder
// that cannot take the file fails the first print like a printer that is off.
IoResult Open(const std::string& destination) {
    job.folder = HostFolder(destination);
    int error = MakeFolders(job.folder);
    if (error == 0 && access(job.folder.c_str(), W_OK | X_OK) != 0) error = errno;
    if (error != 0) return PrinterCode(error);
    job.started = fixedTime != 0 ? fixedTime : std::time(nullptr);
    // The printer stays switched on from job to job; another destination is
    // another printer.
    if (destination == job.destination)
        EscpNextJob(job.printer);
    else
        EscpStart(job.printer);
    job.destination = destination;
    return 0;
}

IoResult Take(std::string_view bytes) {
    EscpFeed(job.printer, bytes);
    return 0;
}

IoResult SheetEnd() {
    EscpSheetEnd(job.printer);
    return 0;
}

std::string FileStem() {
    std::tm local{};
    localtime_r(&job.started, &local);
    char name[64];
    std::snprintf(name, sizeof name, "FINORAK-%04d-%02d-%02d-%02d%02d%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return job.folder + "/" + name;
}

// A job that printed no character leaves no file.
IoResult EndJob() {
    EscpFinish(job.printer);
    std::vector<EscpPage> pages = std::move(job.printer.pages);
    EscpNextJob(job.printer);
    if (pages.empty()) return 0;
    std::string pdf;
    switch (RenderPdf(pages, pdf)) {
        case PdfResult::Done: break;
        case PdfResult::FontMissing: return kDeviceNotReady;
        case PdfResult::Failed: return kDeviceWriteFault;
    }
    std::string path;
    IoResult code = StoreNewPdfFile(FileStem(), pdf, path);
    if (code == 0 || code == kDiskFull) return code;
    return kDeviceWriteFault;
}

void Abandon() { EscpNextJob(job.printer); }

}  // namespace

const PrinterDestination PdfDestination = {Serves, Open, Take, SheetEnd, EndJob, Abandon};

void SetPdfJobTime(std::time_t time) { fixedTime = time; }

}  // namespace platform
