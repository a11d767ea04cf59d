// finorak-bookings: writes the books of a small bookshop for trying FINORAK
// out, the master data FINORAK.STD and a year's bookings FINORAK.Bjj. It
// never writes over books that are there.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "programs/books_options.h"
#include "programs/german_cli.h"
#include "sample_books.h"
#include "store/data_state.h"

namespace {

constexpr int kFailed = 1;

// Hands back the exit status, so main can report an error and leave in one return statement.
int Fail(const std::string& message) {
    std::cerr << "finorak-bookings: " << message << "\n";
    return kFailed;
}

// Keeps one file name in two forms: path goes to the file calls, while shown is the UTF-8
// conversion for console messages.
struct Target {
    Text path;  // full, as the program shows it
    std::string shown;
};

// The full path of a file of the books; false with a German message.
bool TargetOf(const programs::Books& books, const Text& name, const std::string& directory,
              Target& target, std::string& message) {
    // On failure only message is set and shown stays empty, so the caller must not use the target.
    // The message quotes the directory as it was given on the command line.
    if (platform::FullPath(books.directory + name, target.path) != 0) {
        message = "-d " + directory + ": kein gültiges Verzeichnis";
        return false;
    }
    target.shown = platform::Cp437ToUtf8(target.path);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    programs::BooksOptions booksOptions;
    // -1 means that -n was not given. The range check on the option applies only to a value the
    // user passes, so -1 can't come from the command line and 0 stays a valid request for no
    // bookings.
    std::int32_t count = -1;
    CLI::App app(
        "Legt die Bücher einer kleinen Buchhandlung zum Ausprobieren an: die Stammdaten "
        "FINORAK.STD (Firma, beide Steuersätze, Konten, drei Geldbestandkonten, "
        "Buchungstexte) und die Buchungen FINORAK.Bjj eines Jahres. Vorhandene Bücher werden "
        "nie überschrieben.",
        "finorak-bookings");
    programs::GermanCommandLine(app);
    programs::AddBooksOptions(app, booksOptions);
    app.add_option("-n,--anzahl", count,
                   "so viele Buchungen, höchstens 32767 (Vorgabe: die eines Jahres); mehr als ein "
                   "Jahr wiederholt das Jahr")
        ->type_name("ANZAHL")
        ->check(CLI::Range(0, static_cast<int>(store::kMaxBookings)).description(""));
    int status = 0;
    if (!programs::ParseCommandLine(app, argc, argv, status)) return status;

    programs::Books books;
    std::string message;
    if (!programs::ReadBooksOptions(booksOptions, books, message)) return Fail(message);
    // All three paths are resolved before the first look at the disk. The change log is only
    // checked for, never written: an old one would otherwise end up beside new bookings it doesn't
    // belong to.
    Target masterData, bookingsFile, changeLog;
    if (!TargetOf(books, "FINORAK.STD", booksOptions.directory, masterData, message) ||
        !TargetOf(books, "FINORAK.B" + books.yearText, booksOptions.directory, bookingsFile,
                  message) ||
        !TargetOf(books, "FINORAK.P" + books.yearText, booksOptions.directory, changeLog, message))
        return Fail(message);
    // This loop has to finish before the first write, so that a refusal leaves the directory as it
    // was.
    for (const Target* target : {&masterData, &bookingsFile, &changeLog}) {
        bool exists = false;
        platform::IoResult code = 0;
        platform::FileExists(target->path, exists, code);
        if (exists)
            return Fail(target->shown + " gibt es schon; vorhandene Bücher bleiben, wie sie sind.");
    }

    std::vector<store::BookingRecord> records = {store::BlankBooking()};  // record 0 is reserved
    std::vector<store::BookingRecord> year =
        count < 0 ? tools::SampleYear(books.year) : tools::SampleBookings(books.year, count);
    // Bookings start at index 1, behind the reserved record. With -n 3 the file holds four
    // records, and with -n 0 just the reserved one.
    records.insert(records.end(), year.begin(), year.end());
    store::MasterDataRecord master = tools::SampleMasterData();
    platform::IoResult code = platform::CreateWholeFile(masterData.path, &master, sizeof master);
    if (code != 0)
        return Fail(masterData.shown + " lässt sich nicht schreiben (Fehler " +
                    std::to_string(code) + ").");
    code = platform::CreateWholeFile(bookingsFile.path, records.data(),
                                     records.size() * sizeof(store::BookingRecord));
    if (code != 0) {
        // Master data without their bookings are no sample books.
        platform::DosFile written;
        // Left in place, the master data would also make the next run stop at the existence check
        // above. The result of Erase isn't stored, so code still holds the error of the bookings
        // file for the message.
        platform::Assign(written, masterData.path);
        platform::Erase(written);
        return Fail(bookingsFile.shown + " lässt sich nicht schreiben (Fehler " +
                    std::to_string(code) + ").");
    }
    // Counts year, not records, so the reserved record isn't reported as a booking.
    std::cout << masterData.shown << " und " << bookingsFile.shown << " mit " << year.size()
              << (year.size() == 1 ? " Buchung" : " Buchungen") << " angelegt.\n";
    return 0;
}
