// finorak-export: the bookings of one year as CSV for spreadsheets or as a
// journal for ledger and hledger. It only reads the data files.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "export/csv_writer.h"
#include "export/export_reader.h"
#include "export/journal_writer.h"
#include "platform/cp437.h"
#include "programs/books_options.h"
#include "programs/german_cli.h"
#include "reports/report_period.h"

namespace {

struct Options {
    programs::BooksOptions books;
    std::string from = "01.01.";  // TT.MM.
    std::string to = "31.12.";
    std::string format = "csv";
    std::string output;  // empty: standard output
};

int Fail(const std::string& message) {
    std::cerr << "finorak-export: " << message << "\n";
    return 1;
}

// The year, the data directory and the period as the program's own dialogs
// read them; false with a German message.
bool PrepareRequest(const Options& options, exports::ExportRequest& request, std::string& message) {
    programs::Books books;
    if (!programs::ReadBooksOptions(options.books, books, message)) return false;
    request.year = books.year;
    request.yearText = books.yearText;
    request.directory = books.directory;
    Text first = platform::Utf8ToCp437(options.from), last = platform::Utf8ToCp437(options.to);
    request.firstKey = reports::CompletePeriodDate(first);
    request.lastKey = reports::CompletePeriodDate(last);
    if (request.firstKey == 0 || request.lastKey == 0) {
        message = request.firstKey == 0 ? "--von " + options.from : "--bis " + options.to;
        message += ": kein gültiger Tag (TT.MM.)";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app(
        "Schreibt die Buchungen eines Jahres als CSV-Tabelle oder als Journal für "
        "ledger und hledger. Die Datendateien werden nur gelesen.",
        "finorak-export");
    programs::GermanCommandLine(app);
    programs::AddBooksOptions(app, options.books);
    app.add_option("--von", options.from, "erster Tag (Vorgabe 01.01.)")->type_name("TT.MM.");
    app.add_option("--bis", options.to, "letzter Tag (Vorgabe 31.12.)")->type_name("TT.MM.");
    app.add_option("--format", options.format, "csv oder journal (Vorgabe csv)")
        ->type_name("FORMAT")
        ->check(CLI::IsMember({"csv", "journal"}));
    app.add_option("-o,--ausgabe", options.output, "Ausgabedatei (Vorgabe: Standardausgabe)")
        ->type_name("DATEI");
    int status = 0;
    if (!programs::ParseCommandLine(app, argc, argv, status)) return status;

    exports::ExportRequest request;
    std::string message;
    if (!PrepareRequest(options, request, message)) return Fail(message);
    exports::ExportData data;
    if (!exports::ReadExportData(request, data, message)) return Fail(message);
    for (const std::string& warning : data.warnings)
        std::cerr << "finorak-export: " << warning << "\n";

    std::string text = options.format == "journal"
                           ? exports::JournalOfBookings(data.bookings, data.master, request.year)
                           : exports::CsvOfBookings(data.bookings, data.master, request.year);
    if (options.output.empty()) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        if (std::fflush(stdout) != 0) return Fail("Die Ausgabe konnte nicht geschrieben werden.");
        return 0;
    }
    if (!exports::WriteExportFile(options.output, text, message)) return Fail(message);
    return 0;
}
