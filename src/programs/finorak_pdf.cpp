// finorak-pdf EINGABE AUSGABE.pdf: renders a saved printer byte stream (for
// example an LPT1.PRN full of earlier printouts) as the A4 PDF pages that the
// printer destination "pdf:" makes.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "platform/files/files.h"
#include "platform/printer/pdf_conversion.h"
#include "platform/printer/pdf_writer.h"
#include "programs/german_cli.h"

namespace {

// The one status for every fault of the conversion; the message tells them apart.
constexpr int kFailed = 1;

// Both not-found codes speak of the folder: the output file itself need not exist beforehand, so
// what is missing on writing is the way to it. A code without a sentence of its own is shown as
// its number.
std::string WriteFailure(platform::IoResult code) {
    switch (code) {
        case platform::kFileNotFound:
        case platform::kPathNotFound: return "Der Ordner wurde nicht gefunden.";
        case platform::kAccessDenied: return "Zugriff verweigert.";
        case platform::kDiskFull: return "Der Datenträger ist voll.";
        case platform::kWriteProtected: return "Der Datenträger ist schreibgeschützt.";
        default: return "Fehler " + std::to_string(code) + ".";
    }
}

// Both names appear as typed on the command line. The switch has no default, so a compiler that
// warns of unhandled enumerators points here when ConversionFault gains a value.
std::string Message(const platform::Conversion& result, const std::string& input,
                    const std::string& output) {
    using platform::ConversionFault;
    switch (result.fault) {
        case ConversionFault::None: break;
        case ConversionFault::InputMissing: return input + " gibt es nicht.";
        case ConversionFault::InputIsFolder: return input + " ist ein Ordner, keine Datei.";
        case ConversionFault::InputUnreadable: return input + " kann nicht gelesen werden.";
        case ConversionFault::NothingPrinted:
            return input + " enthält kein druckbares Zeichen; es entsteht keine PDF-Datei.";
        case ConversionFault::OutputIsInput:
            return output + " ist die Eingabe selbst; sie bleibt, wie sie ist.";
        case ConversionFault::TooManyPages:
            // The limit is asked from the PDF writer, so the sentence follows when it changes.
            return input + " ergibt mehr als " + std::to_string(platform::PdfMostPages()) +
                   " Seiten, mehr als eine PDF-Datei fassen soll; es entsteht keine PDF-Datei.";
        case ConversionFault::FontMissing:
            return std::string("Die Schrift DejaVu Sans Mono fehlt in ") +
                   platform::kPdfFontFolder +
                   " (Debian-Pakete fonts-dejavu-core und fonts-dejavu-extra).";
        case ConversionFault::PdfFailed: return "Die PDF-Datei konnte nicht erzeugt werden.";
        case ConversionFault::OutputFailed:
            // The only fault whose message uses result.code; the others are told by the fault
            // alone.
            return output + " kann nicht geschrieben werden: " + WriteFailure(result.code);
    }
    // Reached for None, which main does not pass on, and gives an empty text.
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app(
        "Setzt gespeicherte Druckerdaten (ESC/P, Codepage 437) in A4-Seiten einer "
        "PDF-Datei um, wie sie der Drucker auf Endlospapier gedruckt hätte.",
        "finorak-pdf");
    programs::GermanCommandLine(app);
    std::string input, output;
    // CLI11 fills positional arguments in the order they are added, so EINGABE has to stay ahead
    // of AUSGABE; exchanged, the two names would swap roles.
    app.add_option("EINGABE", input, "Datei mit den Druckerdaten, etwa LPT1.PRN")
        ->required()
        ->type_name("DATEI");
    app.add_option("AUSGABE", output,
                   "Die PDF-Datei, die entsteht (eine alte wird ersetzt), ein Gerät, eine "
                   "Pipe oder - für die Standardausgabe")
        ->required()
        ->type_name("DATEI");
    int status = 0;
    if (!programs::ParseCommandLine(app, argc, argv, status)) return status;
    platform::Conversion result = platform::ConvertPrinterFile(input, output);
    if (result.fault == platform::ConversionFault::None) return 0;
    // The message goes to standard error because AUSGABE may be -, with standard output carrying
    // the PDF.
    std::cerr << "finorak-pdf: " << Message(result, input, output) << "\n";
    return kFailed;
}
