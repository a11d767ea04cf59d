#include "programs/german_cli.h"

#include <iostream>

namespace programs {

namespace {

constexpr int kUsageError = 2;  // a command line that cannot be used

// What CLI11's English message names: the part after its first ": ", or
// before it, or the whole message.
std::string After(const std::string& what) {
    std::size_t colon = what.find(": ");
    return colon == std::string::npos ? what : what.substr(colon + 2);
}
std::string Before(const std::string& what, std::string_view mark) {
    std::size_t at = what.find(mark);
    return at == std::string::npos ? what : what.substr(0, at);
}

// The German text of a parse error; CLI11 speaks English.
std::string GermanMessage(const CLI::ParseError& error) {
    std::string what = error.what();
    if (dynamic_cast<const CLI::RequiredError*>(&error))
        return "Die Angabe " + Before(what, " is required") + " fehlt.";
    if (dynamic_cast<const CLI::ExtrasError*>(&error))
        return "Unbekannte Option oder überzähliges Argument: " + After(what);
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error))
        return "Der Option " + Before(what, ":") + " fehlt ihr Wert.";
    if (dynamic_cast<const CLI::ValidationError*>(&error) ||
        dynamic_cast<const CLI::ConversionError*>(&error))
        return "Ungültiger Wert für " + Before(what, ":") + ": " + Before(After(what), " not in");
    return "Falscher Aufruf: " + what;
}

}  // namespace

void GermanCommandLine(CLI::App& app) {
    auto formatter = app.get_formatter();
    formatter->label("Usage", "Aufruf");
    formatter->label("OPTIONS", "OPTIONEN");
    formatter->label("Options", "Optionen");
    formatter->label("Positionals", "Argumente");
    formatter->label("REQUIRED", "erforderlich");
    formatter->label("TEXT", "TEXT");
    formatter->label("Subcommands", "Befehle");
    formatter->label("SUBCOMMAND", "BEFEHL");
    formatter->column_width(28);
    app.option_defaults()->group("Optionen");
    // A command's heading in its program's help is the group it stands in.
    if (app.get_parent() != nullptr) app.group("Befehle");
    app.set_help_flag("-h,--help", "Zeigt diese Hilfe und endet");
    app.set_version_flag("--version", std::string(app.get_name()) + " (FINORAK) " + kVersion,
                         "Zeigt die Version und endet");
}

bool ParseCommandLine(CLI::App& app, int argc, char** argv, int& status) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& success) {
        status = app.exit(success);  // help and version go to standard output
        return false;
    } catch (const CLI::ParseError& error) {
        std::cerr << app.get_name() << ": " << GermanMessage(error) << "\n"
                  << "Hilfe: " << app.get_name() << " --help\n";
        status = kUsageError;
        return false;
    }
    return true;
}

}  // namespace programs
