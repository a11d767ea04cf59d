// finorak-protokoll: checks the change log of one year's books, compares
// the data files with what the log says they hold, and lists every change
// with its old and new values. It only reads. The log is read in blocks and
// listed as it is read, so that memory does not grow with its length.
// Exit status 0 for an intact chain and files as logged, 1 for a broken
// chain or files that differ, 2 when the log cannot be read or the call is
// wrong.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/system.h"
#include "programs/books_options.h"
#include "programs/german_cli.h"
#include "programs/standard_output.h"
#include "store/books_location.h"
#include "store/change_log.h"
#include "store/change_log_books.h"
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

// The full paths of the year's files.
struct Paths {
    Text log, bookings, masterData;
    Text bookingsName;  // FINORAK.Bxx, for the messages
};

int Fail(const std::string& message) {
    std::cerr << "finorak-protokoll: " << message << "\n";
    return kNotReadable;
}

// The paths, from the year and the directory as the program's own dialogs
// read them; false with a German message.
bool FindPaths(const Options& options, Paths& paths, std::string& message) {
    programs::Books books;
    if (!programs::ReadBooksOptions(options.books, books, message)) return false;
    paths.bookingsName = store::BookingsName("", books.yearText);
    if (platform::FullPath(store::ChangeLogName(books.directory, books.yearText), paths.log) != 0 ||
        platform::FullPath(store::BookingsName(books.directory, books.yearText), paths.bookings) !=
            0 ||
        platform::FullPath(store::MasterDataName(books.directory), paths.masterData) != 0) {
        message = "-d " + options.books.directory + ": kein gültiges Verzeichnis";
        return false;
    }
    return true;
}

// The listing goes out in large writes.
struct Output {
    std::string buffer;
    void FlushWhenFull() {
        if (buffer.size() >= (1 << 16)) Flush();
    }
    void Flush() {
        std::fwrite(buffer.data(), 1, buffer.size(), stdout);
        buffer.clear();
    }
};

// The sorts' lists for one booking's history: a first reading of the log.
store::IoResult ReadSortMoves(const Text& path, std::vector<std::vector<std::int16_t>>& moves) {
    store::LogReading reading;
    reading.onEntry = [&moves](const store::LogEntry& entry) {
        if (entry.kind != store::kLogSort) return;
        moves.emplace_back();
        store::SortMovesOf(entry, moves.back());
    };
    return store::ReadLogFile(path, reading);
}

std::string Shown(const Text& path) { return platform::Cp437ToUtf8(path); }

// Compares the files with the log's state; true when they differ.
bool FilesDiffer(const Paths& paths, const store::LoggedBooks& logged) {
    Text bookings, masterData;
    // A log looked at without its books (a copy, say) can only show its chain.
    store::IoResult code = store::ReadFileBytes(paths.bookings, bookings);
    if (code != 0) {
        std::cout << "Die Buchungsdatei " << Shown(paths.bookingsName)
                  << (code == platform::kFileNotFound
                          ? " fehlt"
                          : " lässt sich nicht lesen (Fehler " + std::to_string(code) + ")")
                  << ": nur die Kette wurde geprüft.\n";
        return false;
    }
    bool masterRead = store::ReadFileBytes(paths.masterData, masterData) == 0;
    store::FilesCompared compared = store::CompareWithFiles(logged, bookings, masterData);
    if (compared.pending)
        std::cout << "Die letzte Änderung hat die Dateien noch nicht erreicht; der nächste Start "
                     "von FINORAK vollendet sie.\n";
    if (masterRead && compared.masterDiffers)
        std::cout << "Die Stammdaten sind nicht die von Eintrag Nr. " << compared.masterDataBy
                  << " (sie gelten für alle Jahre: vielleicht in einem anderen Jahr "
                     "gespeichert).\n";
    if (!compared.differs) return false;
    std::cout.flush();
    std::cerr << "finorak-protokoll: Die Buchungsdatei " << Shown(paths.bookingsName)
              << " passt nicht zum Protokoll! " << Shown(compared.difference) << "\n";
    return true;
}

// The check's outcome told on the outputs: whether the chain holds and the
// files are what it names.
int Verdict(const store::LogCheck& check, const Paths& paths, const store::LoggedBooks& logged) {
    if (check.tailCut)
        std::cout << "Die letzte Zeile ist unvollständig: ihr Schreiben wurde abgebrochen.\n";
    if (!check.intact) {
        std::cout.flush();
        std::cerr << "finorak-protokoll: Das Protokoll wurde verändert! Erster fehlerhafter "
                  << Shown(store::DescribeFirstBadEntry(check)) << ".\n";
        return kBroken;
    }
    if (FilesDiffer(paths, logged)) return kBroken;
    std::cout << "Das Protokoll ist unverändert: " << check.entryCount
              << (check.entryCount == 1 ? " Eintrag" : " Einträge") << " geprüft.\n";
    return kIntact;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app(
        "Prüft das Änderungsprotokoll FINORAK.Pxx eines Jahres, vergleicht die Buchungsdatei "
        "mit dem Stand, den es nennt, und listet jede Änderung mit altem und neuem Wert. "
        "Es wird nur gelesen.",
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

    Paths paths;
    std::string message;
    if (!FindPaths(options, paths, message)) return Fail(message);
    std::vector<std::vector<std::int16_t>> sortMoves;
    store::IoResult code = options.booking > 0 ? ReadSortMoves(paths.log, sortMoves) : 0;

    store::BookingHistory history =
        store::HistoryThroughSorts(sortMoves, static_cast<std::int16_t>(options.booking));
    std::size_t sortsSeen = 0;
    store::LoggedBooks logged;
    Output output;
    store::LogReading reading;
    reading.onEntry = [&](const store::LogEntry& entry) {
        store::FollowLoggedEntry(logged, entry);
        if (options.booking == 0 || store::InHistory(history, sortsSeen, entry)) {
            store::AppendListed(output.buffer, reading, entry);
            output.FlushWhenFull();
        }
    };
    // The whole listing is made on several cores as the log is read.
    if (options.booking == 0) store::ListEntriesAhead(reading);
    output.buffer = store::ListingHeading();
    if (code == 0) code = store::ReadLogFile(paths.log, reading);
    if (code == platform::kFileNotFound || code == platform::kPathNotFound)
        return Fail("Das Protokoll " + Shown(paths.log) + " wurde nicht gefunden.");
    if (code != 0)
        return Fail("Das Protokoll " + Shown(paths.log) + " lässt sich nicht lesen (Fehler " +
                    std::to_string(code) + ").");
    output.Flush();

    status = Verdict(reading.check, paths, logged);
    if (programs::StandardOutputReached()) return status;
    Fail(std::string(programs::kOutputNotWritten));
    return status == kIntact ? kNotReadable : status;
}
