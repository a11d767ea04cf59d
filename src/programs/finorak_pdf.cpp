// finorak-pdf EINGABE AUSGABE.pdf: renders a saved printer byte stream (for
// example an LPT1.PRN full of earlier printouts) as the A4 PDF pages that the
// printer destination "pdf:" makes.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "platform/printer/escp_interpreter.h"
#include "platform/printer/pdf_file.h"
#include "platform/printer/pdf_writer.h"
#include "programs/german_cli.h"

namespace {

constexpr int kFailed = 1;

void Complain(const std::string& message) { std::cerr << "finorak-pdf: " << message << "\n"; }

bool ReadInput(const std::string& path, std::string& bytes) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        Complain(path + " ist ein Ordner, keine Datei.");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        bool exists = std::filesystem::exists(path, error);
        Complain(path + (exists ? " kann nicht gelesen werden." : " gibt es nicht."));
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) {
        Complain("Lesefehler in " + path + ".");
        return false;
    }
    return true;
}

std::string StoreFailure(platform::IoResult code) {
    switch (code) {
        case 2:
        case 3: return "Der Ordner wurde nicht gefunden.";
        case 5: return "Zugriff verweigert.";
        case 101: return "Der Datenträger ist voll.";
        default: return "Fehler " + std::to_string(code) + ".";
    }
}

int Convert(const std::string& input, const std::string& output) {
    std::string bytes;
    if (!ReadInput(input, bytes)) return kFailed;
    platform::EscpPrinter printer;
    platform::EscpStart(printer);
    platform::EscpFeed(printer, bytes);
    platform::EscpFinish(printer);
    std::string pdf;
    switch (platform::RenderPdf(printer.pages, pdf)) {
        case platform::PdfResult::Done: break;
        case platform::PdfResult::FontMissing:
            Complain(std::string("Die Schrift DejaVu Sans Mono fehlt in ") +
                     platform::kPdfFontFolder +
                     " (Debian-Pakete fonts-dejavu-core und fonts-dejavu-extra).");
            return kFailed;
        case platform::PdfResult::Failed:
            Complain("Die PDF-Datei konnte nicht erzeugt werden.");
            return kFailed;
    }
    platform::IoResult code = platform::StorePdfFile(output, pdf);
    if (code != 0) {
        Complain(output + " kann nicht geschrieben werden: " + StoreFailure(code));
        return kFailed;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app(
        "Setzt gespeicherte Druckerdaten (ESC/P, Codepage 437) in A4-Seiten einer "
        "PDF-Datei um, wie sie der Drucker gedruckt hätte.",
        "finorak-pdf");
    programs::GermanCommandLine(app);
    std::string input, output;
    app.add_option("EINGABE", input, "Datei mit den Druckerdaten, etwa LPT1.PRN")
        ->required()
        ->type_name("DATEI");
    app.add_option("AUSGABE", output, "Die PDF-Datei, die entsteht (eine alte wird ersetzt)")
        ->required()
        ->type_name("DATEI");
    int status = 0;
    if (!programs::ParseCommandLine(app, argc, argv, status)) return status;
    return Convert(input, output);
}
