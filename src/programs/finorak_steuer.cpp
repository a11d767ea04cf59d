// finorak-steuer: the figures of the VAT return (Umsatzsteuer-Voranmeldung)
// and of the Anlage EÜR from a year's books, on a cash basis. It only reads
// the data files.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <string>

#include "export/account_assignment.h"
#include "export/export_reader.h"
#include "platform/cp437.h"
#include "programs/books_options.h"
#include "programs/german_cli.h"
#include "programs/standard_output.h"
#include "store/trim_text.h"
#include "tax/tax_figures.h"
#include "tax/tax_forms.h"
#include "tax/tax_period.h"

namespace {

struct Options {
    // Both subcommands write into this one object; it stays unambiguous because main lets at most
    // one of them be parsed.
    programs::BooksOptions books;
    // Filled only by ustva, which requires it; under euer it stays empty and is not read.
    std::string period;
    std::string format = "text";
    std::string assignment;  // empty: FINORAK.KTO in the data directory
};

// Gives back 1 so that a caller can report and end in one return statement.
int Fail(const std::string& message) {
    std::cerr << "finorak-steuer: " << message << "\n";
    return 1;
}

// -d, -j, the assignment and --format of both forms.
void AddCommonOptions(CLI::App& form, Options& options) {
    programs::AddBooksOptions(form, options.books);
    form.add_option("--format", options.format, "text oder csv (Vorgabe text)")
        ->type_name("FORMAT")
        ->check(CLI::IsMember({"text", "csv"}));
    form.add_option("--konten", options.assignment,
                    "Kontenzuordnung (Vorgabe: FINORAK.KTO im Datenverzeichnis)")
        ->type_name("DATEI");
}

// Checks the period first, before a data file is opened, then reads books, export data and
// assignment; the first step that fails ends the run with 1 and nothing on standard output.
int Run(const Options& options, bool vatReturn) {
    std::string message;
    tax::TaxPeriod period;
    if (vatReturn && !tax::ReadTaxPeriod(options.period, period))
        return Fail("--zeitraum " + options.period +
                    ": kein Monat 1..12, kein Quartal Q1..Q4 "
                    "und nicht JAHR");
    programs::Books books;
    if (!programs::ReadBooksOptions(options.books, books, message)) return Fail(message);
    // The same request serves both forms. The period narrows the VAT figures only later, when
    // VatFiguresOf gets its first and last key.
    exports::ExportRequest request{books.directory, books.year, books.yearText, 101, 1231};
    exports::ExportData data;
    if (!exports::ReadExportData(request, data, message)) return Fail(message);
    exports::AccountAssignment assignment;
    // The option comes as UTF-8 from the command line and is converted to code page 437; the
    // default name is already a Text.
    Text file = options.assignment.empty() ? exports::DefaultAssignmentFile(books.directory)
                                           : platform::Utf8ToCp437(options.assignment);
    // Needed for ustva as well, because the heading takes its currency from the assignment; an
    // unreadable one therefore ends both commands.
    if (!exports::ReadAccountAssignment(file, false, assignment, message)) return Fail(message);
    // Warnings go to standard error, so a redirected CSV holds only the figures, and they leave
    // the exit status alone.
    for (const std::string& warning : data.warnings)
        std::cerr << "finorak-steuer: " << warning << "\n";

    Text company = store::GetField(data.master.bytes, store::kCompanyName);
    store::TrimText(company);
    tax::FormHeading heading{books.year, platform::Cp437ToUtf8(company),
                             exports::BooksCurrency(books.year, assignment)};
    std::string text;
    if (vatReturn) {
        tax::VatFigures figures =
            tax::VatFiguresOf(data.bookings, data.master, period.firstKey, period.lastKey);
        // The option check admits only text and csv, so whatever is not csv is text. The heading
        // goes into the text forms only.
        text = options.format == "csv" ? tax::VatReturnCsv(figures)
                                       : tax::VatReturnText(figures, period, heading);
    } else {
        tax::EuerFigures figures = tax::EuerFiguresOf(data.bookings, assignment);
        text = options.format == "csv" ? tax::EuerCsv(figures, data.master)
                                       : tax::EuerText(figures, data.master, heading);
    }
    // The result is not looked at here: a short write sets the stream's error flag, which
    // StandardOutputReached asks for after flushing.
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (!programs::StandardOutputReached()) return Fail(std::string(programs::kOutputNotWritten));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app(
        "Die Zahlen der Umsatzsteuer-Voranmeldung und der Anlage EÜR aus den Buchungen eines "
        "Jahres, nach vereinnahmten Entgelten (Istversteuerung). Die Datendateien werden nur "
        "gelesen.",
        "finorak-steuer");
    // Has to come before options are added, since CLI11 copies the option defaults, here the
    // group, into an option when it is created.
    programs::GermanCommandLine(app);
    // Zero commands are allowed here so that a call without one gets the German question below
    // instead of CLI11's own error.
    app.require_subcommand(0, 1);
    CLI::App* vat = app.add_subcommand("ustva", "Umsatzsteuer-Voranmeldung eines Zeitraums");
    programs::GermanCommandLine(*vat);
    AddCommonOptions(*vat, options);
    vat->add_option("--zeitraum", options.period, "Monat 1..12, Quartal Q1..Q4 oder JAHR")
        ->type_name("ZEITRAUM")
        ->required();
    CLI::App* euer = app.add_subcommand("euer", "Zusammenfassung der Anlage EÜR des Jahres");
    programs::GermanCommandLine(*euer);
    AddCommonOptions(*euer, options);
    int status = 0;
    // status is 0 after help or version and 2 after a usage error; a missing command ends with 1
    // through Fail.
    if (!programs::ParseCommandLine(app, argc, argv, status)) return status;
    if (!vat->parsed() && !euer->parsed())
        return Fail("Welcher Befehl? ustva oder euer (siehe finorak-steuer --help)");
    return Run(options, vat->parsed());
}
