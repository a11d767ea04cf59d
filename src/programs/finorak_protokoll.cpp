// finorak-protokoll: checks the change log of one year's books and lists
// every change with its old and new values. It only reads the log.
// Exit status 0 for an intact chain, 1 for a broken one, 2 when the log
// cannot be read or the call is wrong.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/cp437.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/system.h"
#include "programs/books_options.h"
#include "programs/german_cli.h"
#include "store/books_location.h"
#include "store/change_log.h"
#include "store/change_log_file.h"
#include "store/change_log_listing.h"

namespace {

constexpr int kIntact = 0;
constexpr int kBroken = 1;
constexpr int kNotReadable = 2;

struct Options {
    programs::BooksOptions books;
    int booking = 0;  // 0: every entry
};

int Fail(const std::string& message) {
    std::cerr << "finorak-protokoll: " << message << "\n";
    return kNotReadable;
}

// The log's full path, from the year and the directory as the program's own
// dialogs read them; false with a German message.
bool LogPath(const Options& options, Text& path, std::string& message) {
    programs::Books books;
    if (!programs::ReadBooksOptions(options.books, books, message)) return false;
    if (platform::FullPath(store::ChangeLogName(books.directory, books.yearText), path) != 0) {
        message = "-d " + options.books.directory + ": kein gültiges Verzeichnis";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app(
        "Prüft das Änderungsprotokoll FINORAK.Pxx eines Jahres und listet jede Änderung "
        "mit altem und neuem Wert. Das Protokoll wird nur gelesen.",
        "finorak-protokoll");
    programs::GermanCommandLine(app);
    programs::AddBooksOptions(app, options.books);
    app.add_option("-b,--buchung", options.booking,
                   "nur die Geschichte dieser Buchung, über die Sortierungen zurück")
        ->type_name("NR");
    int status = 0;
    if (!programs::ParseCommandLine(app, argc, argv, status)) return status;
    if (options.booking < 0 || options.booking > 32767)
        return Fail("-b " + std::to_string(options.booking) + ": keine Buchungsnummer");

    Text path;
    std::string message;
    if (!LogPath(options, path, message)) return Fail(message);
    Text content;
    store::IoResult code = store::ReadFileBytes(path, content);
    std::string shown = platform::Cp437ToUtf8(path);
    if (code == platform::kFileNotFound || code == platform::kPathNotFound)
        return Fail("Das Protokoll " + shown + " wurde nicht gefunden.");
    if (code != 0)
        return Fail("Das Protokoll " + shown + " lässt sich nicht lesen (Fehler " +
                    std::to_string(code) + ").");

    store::LogCheck check = store::CheckLog(content);
    std::cout << store::ChangeLogListing(check, static_cast<std::int16_t>(options.booking));
    if (check.tailCut)
        std::cout << "Die letzte Zeile ist unvollständig: ihr Schreiben wurde abgebrochen.\n";
    if (!check.intact) {
        std::cout.flush();
        std::cerr << "finorak-protokoll: Das Protokoll wurde verändert! Erster fehlerhafter "
                  << platform::Cp437ToUtf8(store::DescribeFirstBadEntry(check)) << ".\n";
        return kBroken;
    }
    std::cout << "Das Protokoll ist unverändert: " << check.entryCount << " Einträge geprüft.\n";
    return kIntact;
}
