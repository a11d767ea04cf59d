/*
 * Streams a file of printer bytes through the ESC/P interpreter into one PDF, piece by piece. Each
 * piece may push finished sheets out of the interpreter; they are added to the PDF document at
 * once, and the document hands its bytes to the PdfFile through TakePdfBytes. The output is opened
 * only when the first sheet arrives, so input that prints nothing creates or replaces no file. Run
 * holds the state of one conversion, and ConvertPrinterFile releases it on success and failure
 * alike.
 */
#include "platform/printer/pdf_conversion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

#include "platform/files/host_io.h"
#include "platform/printer/escp_interpreter.h"
#include "platform/printer/pdf_file.h"
#include "platform/printer/pdf_writer.h"

namespace platform {

namespace {

constexpr std::size_t kPiece = 65536;

struct Run {
    std::string output;
    PdfInfo info;
    EscpPrinter printer;
    PdfDocument document;
    PdfFile file;
    Conversion result;
};

Conversion Fault(ConversionFault fault, IoResult code = 0) { return {fault, code}; }

Conversion FromPdf(PdfResult result, const PdfFile& file) {
    switch (result) {
        case PdfResult::Done: return {};
        case PdfResult::FontMissing: return Fault(ConversionFault::FontMissing);
        case PdfResult::SinkFailed: return Fault(ConversionFault::OutputFailed, file.failure);
        case PdfResult::Failed: break;
    }
    return Fault(ConversionFault::PdfFailed);
}

// The output's file: standard output, a device or pipe written straight,
// else a temporary beside the regular file the name (through its links)
// stands for.
Conversion StartOutput(Run& run, const struct stat& input) {
    int fd = -1;
    std::string target = run.output;
    struct stat status {};
    if (run.output == "-") {
        fd = STDOUT_FILENO;
        if (fstat(fd, &status) != 0) return Fault(ConversionFault::OutputFailed, kFileNotOpen);
    } else if (stat(run.output.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        if (S_ISDIR(status.st_mode)) return Fault(ConversionFault::OutputFailed, kAccessDenied);
        fd = OpenRetrying(run.output.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) return Fault(ConversionFault::OutputFailed, DosCodeFromErrno(errno));
    } else {
        IoResult code = FollowLinks(target);
        if (code != 0) return Fault(ConversionFault::OutputFailed, code);
    }
    // Device and inode are compared instead of names, which also finds the input behind a hard
    // link or as redirected standard output. The test for 0 leaves out an output that does not
    // exist yet, whose status is still all zeros.
    if (status.st_ino == input.st_ino && status.st_dev == input.st_dev && status.st_ino != 0) {
        if (fd >= 0 && fd != STDOUT_FILENO) close(fd);
        return Fault(ConversionFault::OutputIsInput);
    }
    // From here run.file owns fd, standard output included, and closes it when it is stored or
    // dropped.
    if (fd >= 0) {
        WritePdfStraight(run.file, fd, target);
    } else {
        IoResult code = CreatePdfFile(run.file, target);
        if (code != 0) return Fault(ConversionFault::OutputFailed, code);
    }
    return FromPdf(PdfBegin(run.document, run.info, TakePdfBytes, &run.file), run.file);
}

// The sheets that came out go into the PDF, which is started at the first.
Conversion WritePages(Run& run, const struct stat& input) {
    std::vector<EscpPage> pages = std::move(run.printer.pages);
    run.printer.pages.clear();
    for (const EscpPage& sheet : pages) {
        // Tested before a sheet is added, so exactly PdfMostPages() sheets still succeed and only
        // one more is a fault.
        if (run.document.pages == PdfMostPages()) return Fault(ConversionFault::TooManyPages);
        if (run.document.canvas == nullptr) {
            Conversion started = StartOutput(run, input);
            if (started.fault != ConversionFault::None) return started;
        }
        Conversion added = FromPdf(PdfAddPage(run.document, sheet), run.file);
        if (added.fault != ConversionFault::None) return added;
    }
    return {};
}

Conversion Convert(Run& run, int in, const struct stat& input) {
    std::string piece(kPiece, '\0');
    for (;;) {
        ssize_t got = read(in, piece.data(), piece.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Fault(ConversionFault::InputUnreadable);
        if (got == 0) break;
        EscpFeed(run.printer, std::string_view(piece).substr(0, static_cast<std::size_t>(got)));
        Conversion written = WritePages(run, input);
        if (written.fault != ConversionFault::None) return written;
    }
    // Finishing ejects a sheet that no form feed or last line has pushed out, so the pages must be
    // written once more after it.
    EscpFinish(run.printer);
    Conversion written = WritePages(run, input);
    if (written.fault != ConversionFault::None) return written;
    if (run.document.canvas == nullptr) return Fault(ConversionFault::NothingPrinted);
    // PdfEnd goes first because StorePdfFile closes the descriptor that the document's remaining
    // bytes go to.
    Conversion ended = FromPdf(PdfEnd(run.document), run.file);
    if (ended.fault != ConversionFault::None) return ended;
    IoResult code = StorePdfFile(run.file);
    return code == 0 ? Conversion{} : Fault(ConversionFault::OutputFailed, code);
}

}  // namespace

Conversion ConvertPrinterFile(const std::string& input, const std::string& output) {
    // A reader of the output that has gone is a failed write, not the end.
    std::signal(SIGPIPE, SIG_IGN);
    struct stat status {};
    if (stat(input.c_str(), &status) != 0)
        return Fault(errno == ENOENT ? ConversionFault::InputMissing
                                     : ConversionFault::InputUnreadable);
    if (S_ISDIR(status.st_mode)) return Fault(ConversionFault::InputIsFolder);
    int in = OpenRetrying(input.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    // The second status comes from the opened descriptor, so the comparison with the output
    // concerns the file really read, even if the name was changed in between.
    if (in < 0 || fstat(in, &status) != 0) {
        if (in >= 0) close(in);
        return Fault(ConversionFault::InputUnreadable);
    }
    Run run;
    run.output = output;
    std::size_t slash = input.find_last_of('/');
    run.info.title = slash == std::string::npos ? input : input.substr(slash + 1);
    run.info.created = std::time(nullptr);
    EscpStart(run.printer);
    Conversion result = Convert(run, in, status);
    close(in);
    // The document goes before the file because its sink still points to run.file. After a stored
    // file the second call finds no descriptor and no temporary name, and so removes nothing.
    PdfDrop(run.document);
    DropPdfFile(run.file);
    return result;
}

}  // namespace platform
