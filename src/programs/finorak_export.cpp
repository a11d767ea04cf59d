// finorak-export: the bookings of one year as CSV for spreadsheets, as a
// journal for ledger and hledger, or as DATEV's booking batch for the tax
// adviser; also a starting account assignment. It only reads the data files.
#include <CLI/CLI.hpp>
#include <cctype>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "export/account_assignment.h"
#include "export/assignment_template.h"
#include "export/csv_writer.h"
#include "export/datev_writer.h"
#include "export/export_reader.h"
#include "export/journal_writer.h"
#include "platform/cp437.h"
#include "platform/system.h"
#include "programs/books_options.h"
#include "programs/german_cli.h"
#include "programs/standard_output.h"
#include "reports/money_balance.h"
#include "reports/period_dates.h"

namespace {

// CLI11 writes a bound variable only when its option is given, so the initial values here are the
// defaults that the help texts name and must change together with them.
struct Options {
    programs::BooksOptions books;
    std::string from = "01.01.";  // TT.MM.
    std::string to = "31.12.";
    std::string format = "csv";
    std::string output;         // empty: standard output
    std::string assignment;     // empty: FINORAK.KTO in the data directory
    std::string chartTemplate;  // SKR03 or SKR04: write a starting assignment
};

// Returns the exit status so that a caller can end with return Fail(...); DatevFile uses it for
// the printing alone and drops the value.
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
    // A key is the month times 100 plus the day: 01.01. gives 101 and 31.12. gives 1231. No day
    // has the key 0, which therefore marks an entry that could not be read.
    request.firstKey = reports::CompletePeriodDate(first);
    request.lastKey = reports::CompletePeriodDate(last);
    if (request.firstKey == 0 || request.lastKey == 0) {
        // When both days are wrong only --von is named; --bis shows up on the next try.
        message = request.firstKey == 0 ? "--von " + options.from : "--bis " + options.to;
        message += ": kein gültiger Tag (TT.MM.)";
        return false;
    }
    return true;
}

// A name given with --konten is used as written, without the data directory in front; only the
// default name is built from the directory.
Text AssignmentFile(const Options& options, const Text& directory) {
    if (!options.assignment.empty()) return platform::Utf8ToCp437(options.assignment);
    return exports::DefaultAssignmentFile(directory);
}

// JJJJMMTTHHMMSS and the milliseconds, as the batch's header dates it.
std::string CreatedNow() {
    platform::Date date{};
    platform::TimeOfDay time{};
    platform::Now(date, time);
    char text[32];
    // 5 March 2024, 14:07:09 becomes 20240305140709000. The last three digits are fixed zeros,
    // since the time is taken to the second only, and the zero padding keeps the width at 17
    // characters.
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d000", date.year, date.month, date.day,
                  time.hour, time.minute, time.second);
    return text;
}

// The batch, or false with every booking it cannot hold named.
bool DatevFile(const exports::ExportRequest& request, const exports::ExportData& data,
               const exports::AccountAssignment& assignment, std::string& text) {
    // 0 stands for a number the assignment does not give. This is tested before any booking is
    // converted, so the user gets this one message instead of a list of refusals.
    if (assignment.adviser == 0 || assignment.client == 0) {
        Fail(
            "Der Buchungsstapel braucht die Berater- und die Mandantennummer (berater NUMMER, "
            "mandant NUMMER in der Kontenzuordnung).");
        return false;
    }
    exports::DatevBatch batch{request.year, request.firstKey, request.lastKey, CreatedNow()};
    exports::DatevResult result =
        exports::DatevOfBookings(data.bookings, data.master, assignment, batch);
    // Warnings are printed before the refusals are looked at, so they appear even when no batch
    // results.
    for (const std::string& warning : result.warnings)
        std::cerr << "finorak-export: " << warning << "\n";
    // One refused booking is enough to withhold the whole batch. Each refusal gets its own line
    // and the count follows, and text stays untouched.
    if (!result.refusals.empty()) {
        for (const std::string& refusal : result.refusals) Fail(refusal);
        Fail("Kein Buchungsstapel geschrieben: " + std::to_string(result.refusals.size()) +
             " Buchung(en) ohne Zuordnung (siehe finorak-konten(5)).");
        return false;
    }
    // The count and the note on conversion go to standard error, because the batch itself may be
    // going to standard output.
    std::cerr << "finorak-export: " << data.bookings.size() << " Buchungen im Buchungsstapel";
    if (result.converted)
        std::cerr << "; die Beträge in DM sind je Buchung zum festen Kurs 1,95583 DM = 1 EUR in "
                     "EUR umgerechnet und auf den Cent gerundet";
    std::cerr << ".\n";
    text = std::move(result.text);
    return true;
}

// Has the form of the block function that TextWriter takes; the second argument is unused and both
// writers and callers pass nullptr. The result of fwrite is not looked at here:
// StandardOutputWritten asks once, after the last block.
void ToStandardOutput(std::string_view block, void*) {
    std::fwrite(block.data(), 1, block.size(), stdout);
}

// Turns the state of standard output into the exit status. Call it only after everything has been
// written, or a later failure goes unnoticed.
int StandardOutputWritten() {
    return programs::StandardOutputReached() ? 0 : Fail(std::string(programs::kOutputNotWritten));
}

// For text that is already complete, such as the batch or the template. An empty output name means
// standard output; otherwise WriteExportFile's message explains a failure.
int Write(const Options& options, const std::string& text) {
    std::string message;
    if (options.output.empty()) {
        ToStandardOutput(text, nullptr);
        return StandardOutputWritten();
    }
    if (!exports::WriteExportFile(options.output, text, message)) return Fail(message);
    return 0;
}

// The text that make writes: on standard output a block at a time as it
// is made, into a file whole, since the file takes its name only complete.
template <typename Make>
int WriteMade(const Options& options, Make make) {
    // The inner braces end the writer's life before the result is used, so that whatever it still
    // hands over at its end is counted by the check here, and is in text before Write takes it
    // below.
    if (options.output.empty()) {
        {
            exports::TextWriter out(ToStandardOutput, nullptr);
            make(out);
        }
        return StandardOutputWritten();
    }
    std::string text;
    {
        exports::TextWriter out(text);
        make(out);
    }
    return Write(options, text);
}

// Reads the master data of the -d directory and nothing else of the books. It honours -o like the
// exports, so the template can go straight into a file.
int WriteTemplate(const Options& options) {
    std::string message;
    store::MasterDataRecord master{};
    Text directory = programs::BooksDirectory(options.books);
    if (!exports::ReadExportMasterData(directory, master, message)) return Fail(message);
    return Write(options, exports::AssignmentTemplate(master, options.chartTemplate));
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app(
        "Schreibt die Buchungen eines Jahres als CSV-Tabelle, als Journal für ledger und "
        "hledger oder als DATEV-Buchungsstapel für den Steuerberater. Die Datendateien werden "
        "nur gelesen.",
        "finorak-export");
    programs::GermanCommandLine(app);
    programs::AddBooksOptions(app, options.books);
    app.add_option("--von", options.from, "erster Tag (Vorgabe 01.01.)")->type_name("TT.MM.");
    app.add_option("--bis", options.to, "letzter Tag (Vorgabe 31.12.)")->type_name("TT.MM.");
    app.add_option("--format", options.format, "csv, journal oder datev (Vorgabe csv)")
        ->type_name("FORMAT")
        ->check(CLI::IsMember({"csv", "journal", "datev"}));
    app.add_option("-o,--ausgabe", options.output, "Ausgabedatei (Vorgabe: Standardausgabe)")
        ->type_name("DATEI");
    app.add_option("--konten", options.assignment,
                   "Kontenzuordnung (Vorgabe: FINORAK.KTO im Datenverzeichnis)")
        ->type_name("DATEI");
    // The pointer is kept because count() tells later whether the option was given at all, which
    // decides between template and export.
    CLI::Option* chart =
        app.add_option("--konten-vorlage", options.chartTemplate,
                       "schreibt eine Kontenzuordnung zum Ausfüllen für den Kontenrahmen")
            ->type_name("SKR03|SKR04")
            ->check(CLI::IsMember({"SKR03", "SKR04"}, CLI::ignore_case));
    // The template needs the master data alone, no year.
    app.get_option("--jahr")->required(false);
    int status = 0;
    // False means the program ends here with the status the parser has set.
    if (!programs::ParseCommandLine(app, argc, argv, status)) return status;
    if (chart->count() > 0) {
        // The check above also accepts skr03; upper case gives AssignmentTemplate a single
        // spelling to deal with.
        for (char& ch : options.chartTemplate) ch = static_cast<char>(std::toupper(ch));
        return WriteTemplate(options);
    }
    // Takes the place of the required mark lifted above, now that an export is certain. Without it
    // ReadBooksOptions would still refuse, but with a message that shows an empty year.
    if (options.books.year.empty()) return Fail("Die Angabe --jahr fehlt.");

    exports::ExportRequest request;
    std::string message;
    if (!PrepareRequest(options, request, message)) return Fail(message);
    exports::ExportData data;
    if (!exports::ReadExportData(request, data, message)) return Fail(message);
    exports::AccountAssignment assignment;
    // The assignment is read for every format, so one that cannot be read ends a CSV export too,
    // although CsvOfBookings does not use it. The flag is true for datev alone.
    if (!exports::ReadAccountAssignment(AssignmentFile(options, request.directory),
                                        options.format == "datev", assignment, message))
        return Fail(message);
    for (const std::string& warning : data.warnings)
        std::cerr << "finorak-export: " << warning << "\n";

    if (options.format == "datev") {
        std::string text;
        if (!DatevFile(request, data, assignment, text)) return 1;
        return Write(options, text);
    }
    if (options.format == "journal") {
        // The opening balances are those just before the first day exported. Subtracting 1 from
        // the key is enough, though the result need not be a real day: for 1 March, 301 becomes
        // 300, which lies above 229 for 29 February and below 301. For 1 January it is 100, before
        // every day of the year.
        exports::JournalBooks books{
            request.year, exports::BooksCurrency(request.year, assignment), request.firstKey,
            reports::MoneyBalancesAt(data.master, data.records,
                                     static_cast<std::int16_t>(request.firstKey - 1))};
        return WriteMade(options, [&](exports::TextWriter& out) {
            exports::JournalOfBookings(data.bookings, data.master, books, out);
        });
    }
    // Only csv is left here, since the option's check admits no fourth format.
    return WriteMade(options, [&](exports::TextWriter& out) {
        exports::CsvOfBookings(data.bookings, data.master, request.year, out);
    });
}
