// finorak-protokoll: checks the change log of one year's books and lists it.
//   finorak-protokoll VERZEICHNIS JAHR [--buchung NR]
// Exit status 0 for an intact chain, 1 for a broken one, 2 when the log
// cannot be read or the call is wrong.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "platform/cp437.h"
#include "store/change_log.h"
#include "store/change_log_file.h"
#include "store/change_log_listing.h"

namespace {

constexpr int kIntact = 0;
constexpr int kBroken = 1;
constexpr int kNotReadable = 2;

// Messages go to standard error, apart from the listing on standard output.
void Say(const std::string& utf8) { std::fprintf(stderr, "finorak-protokoll: %s\n", utf8.c_str()); }

// The German words for CLI11's parts of the help.
void SpeakGerman(CLI::App& app) {
    // Applies only to options created afterwards, so main calls SpeakGerman before its first
    // add_option.
    app.option_defaults()->group("Optionen");
    app.set_help_flag("-h,--hilfe", "Zeigt diese Hilfe");
    auto formatter = app.get_formatter();
    formatter->label("Usage", "Aufruf");
    formatter->label("OPTIONS", "OPTIONEN");
    formatter->label("Positionals", "Angaben");
    formatter->label("REQUIRED", "(nötig)");
}

// Chooses the text by the type of the exception, so CLI11's English wording does not reach the
// user. A -b without its number is an ArgumentMismatch, for example, and ends in the general last
// answer.
std::string ParseFailure(const CLI::ParseError& error) {
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr)
        return "Bitte das Datenverzeichnis und das Jahr angeben.";
    if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr ||
        dynamic_cast<const CLI::ValidationError*>(&error) != nullptr)
        return "Das Jahr und die Buchungsnummer sind ganze Zahlen.";
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) return "Zu viele Angaben.";
    return "Ungültiger Aufruf.";
}

// The two year digits of the file name: 1993 and 93 both give 93.
bool YearDigits(int year, std::string& digits) {
    // Years from 1989 to 9999 lose their century: 2005 becomes 5. 1988 or 100 stays as it is and
    // fails the next test.
    if (year >= 1989 && year <= 9999) year %= 100;
    // Keeps year / 10 and year % 10 within 0 to 9, so that each gives one digit character; digits
    // is untouched on failure.
    if (year < 0 || year > 99) return false;
    // The leading zero is kept: 5 gives "05".
    digits =
        std::string(1, static_cast<char>('0' + year / 10)) + static_cast<char>('0' + year % 10);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app(
        "Prüft das Änderungsprotokoll FINORAK.Pxx eines Jahres und listet jede Änderung "
        "mit altem und neuem Wert.",
        "finorak-protokoll");
    SpeakGerman(app);
    std::string directory;
    int year = 0, booking = 0;
    app.add_option("verzeichnis", directory, "Das Verzeichnis der Buchungsdaten")
        ->required()
        ->type_name("VERZEICHNIS");
    app.add_option("jahr", year, "Das Kalenderjahr der Bücher, etwa 1993 oder 93")
        ->required()
        ->type_name("JAHR");
    app.add_option("-b,--buchung", booking,
                   "Nur die Geschichte dieser Buchung (ihre heutige Nummer)")
        ->type_name("NR");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is derived from ParseError, so its handler has to stand first, or a call for
        // help would end as a wrong call.
        std::fputs(app.help().c_str(), stdout);
        return kIntact;
    } catch (const CLI::ParseError& error) {
        Say(ParseFailure(error) + " Hilfe: finorak-protokoll --hilfe");
        return kNotReadable;
    }
    // 0 has to pass, as booking keeps it when -b is not given. The upper bound is the largest
    // 16-bit value, so the cast for the listing below loses nothing.
    if (booking < 0 || booking > 32767) {
        Say("Eine Buchungsnummer liegt zwischen 1 und 32767.");
        return kNotReadable;
    }
    std::string digits;
    if (!YearDigits(year, digits)) {
        Say("Das Jahr " + std::to_string(year) + " gibt es in den Büchern nicht.");
        return kNotReadable;
    }
    std::string name = "FINORAK.P" + digits;
    // An empty directory leaves the bare name, since a leading slash would point to the root. With
    // data and 1993 the path is data/FINORAK.P93.
    Text path = platform::Utf8ToCp437(directory.empty() ? name : directory + "/" + name);
    Text content;
    store::IoResult code = store::ReadFileBytes(path, content);
    if (code != 0) {
        // The name is built again in UTF-8 for the message, as path is already in code page 437.
        std::string shown = directory.empty() ? name : directory + "/" + name;
        Say(code == 2 || code == 3 ? "Das Protokoll " + shown + " wurde nicht gefunden."
                                   : "Das Protokoll " + shown + " lässt sich nicht lesen (Fehler " +
                                         std::to_string(code) + ").");
        return kNotReadable;
    }
    store::LogCheck check = store::CheckLog(content);
    // The listing comes before the verdict, so a broken log is still listed in the same run.
    std::fputs(store::ChangeLogListing(check, static_cast<std::int16_t>(booking)).c_str(), stdout);
    // A cut last line is only mentioned; the exit status depends on check.intact alone.
    if (check.tailCut)
        std::puts("Die letzte Zeile ist unvollständig: ihr Schreiben wurde abgebrochen.");
    if (!check.intact) {
        Say("Das Protokoll wurde verändert! Erster fehlerhafter " +
            platform::Cp437ToUtf8(store::DescribeFirstBadEntry(check)) + ".");
        return kBroken;
    }
    std::printf("Das Protokoll ist unverändert: %d Einträge geprüft.\n", check.entryCount);
    return kIntact;
}
