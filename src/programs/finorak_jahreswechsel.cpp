// finorak-jahreswechsel: the master data of a new year in a directory of
// its own, with each money account's opening balance set to its balance at
// the end of the old year. The old books are only read.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <string>

#include "export/export_reader.h"
#include "platform/cp437.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "programs/books_options.h"
#include "programs/german_cli.h"
#include "reports/money_balance.h"
#include "store/book_writes.h"
#include "store/books_location.h"
#include "store/data_state.h"
#include "store/file_problems.h"
#include "store/open_books.h"
#include "tax/year_change.h"

namespace {

struct Options {
    programs::BooksOptions books;  // the old year's books
    std::string target;            // the new year's directory
    bool replace = false;
};

int Fail(const std::string& message) {
    std::cerr << "finorak-jahreswechsel: " << message << "\n";
    return 1;
}

// Whether two directories (DOS view) are the same on the disk, whatever
// way they are written.
bool SameDirectory(const Text& one, const Text& other) {
    std::string a, b;
    if (platform::HostPath(one.empty() ? "." : one, a) != 0 ||
        platform::HostPath(other.empty() ? "." : other, b) != 0)
        return one == other;
    std::error_code error;
    bool same = std::filesystem::equivalent(a, b, error);
    return error ? one == other : same;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app(
        "Legt die Stammdaten des neuen Jahres in einem eigenen Verzeichnis an: eine Kopie der "
        "alten, in der jedes Geldkonto mit seinem Kontostand am 31.12. des alten Jahres beginnt. "
        "Die alten Buchungsdaten werden nur gelesen.",
        "finorak-jahreswechsel");
    programs::GermanCommandLine(app);
    programs::AddBooksOptions(app, options.books);
    app.add_option("-z,--ziel", options.target, "Verzeichnis für das neue Jahr")
        ->type_name("NEU")
        ->required();
    app.add_flag("--ersetzen", options.replace,
                 "ersetzt Stammdaten, die im neuen Verzeichnis schon stehen");
    int status = 0;
    if (!programs::ParseCommandLine(app, argc, argv, status)) return status;

    std::string message;
    programs::Books books;
    if (!programs::ReadBooksOptions(options.books, books, message)) return Fail(message);
    Text target = store::NormaliseDirectory(platform::Utf8ToCp437(options.target));
    if (SameDirectory(books.directory, target))
        return Fail(
            "Das neue Verzeichnis ist das alte. Die Stammdaten FINORAK.STD gelten dort "
            "für jedes Jahr; neue Anfangsbestände darin änderten das Geldkontenbuch von " +
            std::to_string(books.year) +
            ". Nennen Sie mit -z ein eigenes Verzeichnis für das neue Jahr.");
    if (books.year >= 2099) return Fail("-j " + options.books.year + ": kein Jahr danach");

    exports::ExportRequest request{books.directory, books.year, books.yearText, 101, 1231};
    exports::ExportData data;
    if (!exports::ReadExportData(request, data, message)) return Fail(message);
    for (const std::string& warning : data.warnings)
        std::cerr << "finorak-jahreswechsel: " << warning << "\n";
    store::MasterDataRecord carried{};
    if (!tax::CarriedMasterData(data.master,
                                reports::MoneyBalancesAt(data.master, data.records, 1231), carried,
                                message))
        return Fail(message);

    bool exists = false;
    platform::IoResult code = 0;
    Text targetMasterData = store::MasterDataName(target);
    platform::FileExists(targetMasterData, exists, code);
    if (exists && !options.replace)
        return Fail(programs::FullName(targetMasterData) +
                    " besteht schon; nichts wurde geschrieben. Mit --ersetzen werden diese "
                    "Stammdaten ersetzt.");

    // The new year's books under their lock: master data that do not exist
    // yet begin as the old ones, so that the log shows the balances carried
    // as a change of them; an empty bookings file for the year beside them.
    auto newYear = static_cast<std::int16_t>(books.year + 1);
    store::BooksOpening opening = store::OpenBooks(target, newYear, {&data.master, true});
    if (opening.result != store::BooksResult::kOpen) return Fail(programs::OpeningProblem(opening));
    bool replaced = false;
    code = store::StoreMasterData(carried, replaced);
    if (code != 0 || !replaced)
        return Fail(platform::Cp437ToUtf8(store::MasterDataPath) +
                    ": die neuen Stammdaten wurden nicht geschrieben (" + store::FileProblem(code) +
                    ")");

    std::cout << "Anfangsbestände der Geldkonten " << newYear << " in "
              << platform::Cp437ToUtf8(store::MasterDataPath) << ", aus den Kontoständen am 31.12."
              << books.year << ":\n"
              << tax::CarriedBalancesListing(data.master, carried);
    return 0;
}
