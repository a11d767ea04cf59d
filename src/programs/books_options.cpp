/*
 * Turns the -d and -j words of a command line into the directory and year the store works with,
 * and words the German messages when that fails or the books do not open. AddBooksOptions only
 * binds the strings, so ReadBooksOptions has to wait until the command line is parsed. Arguments
 * come in as UTF-8 and are converted to code page 437 on the way to the store; names in messages
 * go back the other way.
 */
#include "programs/books_options.h"

#include "platform/cp437.h"
#include "platform/files/paths.h"
#include "platform/system.h"
#include "store/books_location.h"
#include "store/data_state.h"
#include "store/file_problems.h"

namespace programs {

void AddBooksOptions(CLI::App& app, BooksOptions& options) {
    app.add_option("-d,--verzeichnis", options.directory,
                   "Verzeichnis der Buchungsdaten (Vorgabe: das aktuelle)")
        ->type_name("VERZEICHNIS");
    app.add_option("-j,--jahr", options.year, "Jahr der Buchungen, zwei- oder vierstellig")
        ->type_name("JAHR")
        ->required();
}

Text BooksDirectory(const BooksOptions& options) {
    return store::NormaliseDirectory(platform::Utf8ToCp437(options.directory));
}

bool ReadBooksOptions(const BooksOptions& options, Books& books, std::string& message) {
    std::int32_t year = 0;
    // An empty year is caught here because a program may lift the required mark from -j, as
    // finorak-export does.
    if (options.year.empty() ||
        !store::YearOfEntry(platform::Utf8ToCp437(options.year), platform::Today().year, year)) {
        message = "-j " + options.year + ": kein gültiges Jahr";
        return false;
    }
    books.year = static_cast<std::int16_t>(year);
    books.yearText = store::YearTextOf(books.year);
    books.directory = BooksDirectory(options);
    return true;
}

std::string FullName(std::string_view dosName) {
    Text name = dosName.empty() ? Text(".") : Text(dosName);
    Text full = name;
    // FullPath's code is dropped: full already holds the name, which the message shows when no
    // full path is stored.
    platform::FullPath(name, full);
    return platform::Cp437ToUtf8(full);
}

// The names come from the store's shared paths, not from the opening, so ask right after the
// OpenBooks call concerned.
std::string OpeningProblem(const store::BooksOpening& opening) {
    std::string master = platform::Cp437ToUtf8(store::MasterDataPath);
    std::string bookings = platform::Cp437ToUtf8(store::BookingsPath);
    std::string directory = FullName(store::DataDirectory);
    switch (opening.result) {
        case store::BooksResult::kOpen: return "";
        case store::BooksResult::kInUse:
            return directory +
                   ": Die Buchungsdaten werden schon von einem anderen Programm (FINORAK) "
                   "bearbeitet; nichts wurde geschrieben.";
        case store::BooksResult::kNoMasterData: return master + ": nicht gefunden";
        case store::BooksResult::kInvalidMasterData:
            return master + ": keine gültigen Stammdaten (" + store::FileProblem(opening.code) +
                   ")";
        case store::BooksResult::kNoBookings: return bookings + ": nicht gefunden";
        // Leaves the switch for the return below it, which names the directory and the code.
        case store::BooksResult::kFailed: break;
    }
    return directory + ": " + store::FileProblem(opening.code);
}

}  // namespace programs
