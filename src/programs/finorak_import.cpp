// finorak-import: bank statements (camt.053 or CSV) into a year's books,
// each entry once, all of them in one batch or none.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "import/import_run.h"
#include "programs/books_options.h"
#include "programs/german_cli.h"
#include "programs/standard_output.h"
#include "store/open_books.h"

namespace {

struct Options {
    programs::BooksOptions books;
    int moneyAccount = 0;
    std::string rules;
    bool probe = false;
    std::vector<std::string> files;
};

// Messages and the summary go to standard error, which leaves standard output to the probe's
// table.
void Say(const std::string& line) { std::cerr << "finorak-import: " << line << "\n"; }

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app(
        "Liest Kontoauszüge (camt.053 oder CSV der Bank) als Buchungen eines Geldkontos ein, "
        "jeden Eintrag nur einmal. Die Regeldatei (Vorgabe FINORAK.REG im Datenverzeichnis, "
        "siehe man 5 finorak-regeln) ordnet Konten, Sätze und Texte zu.",
        "finorak-import");
    programs::GermanCommandLine(app);
    programs::AddBooksOptions(app, options.books);
    // Required and limited to 1 to 8, so the 0 that Options starts with never reaches the import.
    app.add_option("-g,--geldkonto", options.moneyAccount, "Geldkonto des Auszugs, 1 bis 8")
        ->type_name("GELDKONTO")
        ->required()
        ->check(CLI::Range(1, 8));
    app.add_option("--regeln", options.rules, "Regeldatei (Vorgabe: FINORAK.REG der Daten)")
        ->type_name("DATEI");
    app.add_flag("--probe", options.probe, "zeigt, was gebucht würde, und speichert nichts");
    app.add_option("DATEI", options.files, "Kontoauszüge, camt.053 (XML) oder CSV")
        ->type_name("DATEI")
        ->required();
    int status = 0;
    if (!programs::ParseCommandLine(app, argc, argv, status)) return status;

    programs::Books books;
    std::string message;
    if (!programs::ReadBooksOptions(options.books, books, message)) {
        Say(message);
        return 1;
    }
    // The books are opened for a probe as well, since RunImport works with the opening's log in
    // both cases; opening therefore has to outlive that call.
    store::BooksOpening opening = store::OpenBooks(books.directory, books.year);
    if (opening.result != store::BooksResult::kOpen) {
        Say(programs::OpeningProblem(opening) + " Es wurde nichts eingelesen.");
        return 1;
    }
    import::ImportRequest request;
    request.year = books.year;
    request.moneyAccount = options.moneyAccount;
    // The statements keep the order of the command line and go into one request, so a single
    // outcome covers them all.
    request.files = options.files;
    request.rulesFile = options.rules;
    request.probe = options.probe;
    import::ImportOutcome outcome = import::RunImport(request, opening.log);
    // One message ends the run, whichever statement caused it, and neither table nor summary
    // follows.
    if (!outcome.done) {
        Say(outcome.message);
        return 1;
    }
    // The table goes out before the summary. If it does not reach standard output the run counts
    // as failed, since showing the table is all a probe is for, and the summary is left out.
    if (request.probe) {
        std::string table = import::ProbeTable(outcome);
        std::fwrite(table.data(), 1, table.size(), stdout);
        if (!programs::StandardOutputReached()) {
            Say(std::string(programs::kOutputNotWritten));
            return 1;
        }
    }
    // Printed after a probe too; the request is passed along with the outcome, so the lines can
    // depend on it.
    for (const std::string& line : import::SummaryLines(request, outcome)) Say(line);
    return 0;
}
