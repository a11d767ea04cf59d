#include "programs/books_options.h"

#include "platform/cp437.h"
#include "platform/system.h"
#include "store/books_location.h"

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

}  // namespace programs
