// "pdf:FOLDER" as printer destination: each print job becomes one PDF file
// FOLDER/FINORAK-JJJJ-MM-TT-hhmmss-NAME.pdf (then -2, -3, … for a name
// taken; NAME the short form of the job's name, when it has one), its pages
// the sheets the printer would have printed, each written as it comes out.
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
    std::string folder;       // the host folder the job's files go to
    std::time_t started = 0;  // when the job's first byte came: the files' name
    EscpPrinter printer;      // its modes last from job to job
    PdfDocument document;     // the file being written, from the job's first page on
    PdfFile file;
    IoResult failure = 0;  // a file of the job that could not be written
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

// A file that could not be written is a printer's write fault, a full disk
// stays one.
IoResult PrinterCodeOfFile(IoResult code) {
    return code == 0 || code == kDiskFull ? code : kDeviceWriteFault;
}

IoResult PrinterCodeOfPdf(PdfResult result, const PdfFile& file) {
    switch (result) {
        case PdfResult::Done: return 0;
        case PdfResult::FontMissing: return kDeviceNotReady;
        case PdfResult::SinkFailed: return PrinterCodeOfFile(file.failure);
        case PdfResult::Failed: break;
    }
    return kDeviceWriteFault;
}

// The folder is made and checked at the job's first byte, so that a folder
// that cannot take the file fails the first print like a printer that is off.
IoResult Open(const std::string& destination) {
    job.folder = HostFolder(destination);
    int error = MakeFolders(job.folder);
    if (error == 0 && access(job.folder.c_str(), W_OK | X_OK) != 0) error = errno;
    if (error != 0) return PrinterCode(error);
    job.started = fixedTime != 0 ? fixedTime : std::time(nullptr);
    job.failure = 0;
    // The printer stays switched on from job to job; another destination is
    // another printer.
    if (destination == job.destination)
        EscpNextJob(job.printer);
    else
        EscpStart(job.printer, kPdfLinesPerPage);
    job.destination = destination;
    return 0;
}

// The job's name for a file name: letters, digits and "-", umlauts spelt out.
std::string ShortName(const std::string& name) {
    static constexpr std::string_view kSpelt[][2] = {
        {"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"Ä", "Ae"}, {"Ö", "Oe"}, {"Ü", "Ue"}, {"ß", "ss"}};
    std::string out;
    for (std::size_t at = 0; at < name.size() && out.size() < 40;) {
        char c = name[at];
        bool spelt = false;
        for (const auto& pair : kSpelt)
            if (std::string_view(name).substr(at).starts_with(pair[0])) {
                out += pair[1];
                at += pair[0].size();
                spelt = true;
                break;
            }
        if (spelt) continue;
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            out += c;
        else if (!out.empty() && out.back() != '-')
            out += '-';
        ++at;
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    return out;
}

std::string FileStem() {
    std::tm local{};
    localtime_r(&job.started, &local);
    char name[64];
    std::snprintf(name, sizeof name, "FINORAK-%04d-%02d-%02d-%02d%02d%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::string shortName = ShortName(RunningJob().name);
    return job.folder + "/" + name + (shortName.empty() ? "" : "-" + shortName);
}

IoResult StartFile() {
    IoResult code = CreatePdfFile(job.file, FileStem() + ".pdf");
    if (code != 0) return PrinterCodeOfFile(code);
    const PrintJobInfo& described = RunningJob();
    PdfInfo info;
    info.title = described.name;
    if (!described.period.empty()) info.title += " " + described.period;
    info.author = described.author;
    info.created = job.started;
    return PrinterCodeOfPdf(PdfBegin(job.document, info, TakePdfBytes, &job.file), job.file);
}

IoResult StoreFile() {
    IoResult code = PrinterCodeOfPdf(PdfEnd(job.document), job.file);
    if (code != 0) {
        DropPdfFile(job.file);
        return code;
    }
    std::string path;
    return PrinterCodeOfFile(StoreNewPdfFile(job.file, FileStem(), path));
}

void DropFile() {
    PdfDrop(job.document);
    DropPdfFile(job.file);
}

// The sheets that came out go into the job's file, a new one after the most
// pages a file holds. After a failure the rest of the job is dropped.
IoResult WritePages() {
    std::vector<EscpPage> pages = std::move(job.printer.pages);
    job.printer.pages.clear();
    for (const EscpPage& sheet : pages) {
        if (job.failure != 0) break;
        if (job.document.canvas == nullptr) job.failure = StartFile();
        if (job.failure == 0)
            job.failure = PrinterCodeOfPdf(PdfAddPage(job.document, sheet), job.file);
        if (job.failure == 0 && job.document.pages == PdfMostPages()) job.failure = StoreFile();
        if (job.failure != 0) DropFile();
    }
    return job.failure;
}

IoResult Take(std::string_view bytes) {
    EscpFeed(job.printer, bytes);
    return WritePages();
}

IoResult SheetEnd() {
    EscpSheetEnd(job.printer);
    return WritePages();
}

// A job that printed no character leaves no file.
IoResult EndJob() {
    EscpFinish(job.printer);
    IoResult code = WritePages();
    if (code == 0 && job.document.canvas != nullptr) code = StoreFile();
    DropFile();
    EscpNextJob(job.printer);
    return code;
}

void Abandon() {
    DropFile();
    EscpNextJob(job.printer);
}

}  // namespace

const PrinterDestination PdfDestination = {Serves, Open, Take, SheetEnd, EndJob, Abandon};

void SetPdfJobTime(std::time_t time) { fixedTime = time; }

}  // namespace platform
