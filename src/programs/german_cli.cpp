#include "programs/german_cli.h"

#include <iostream>

namespace programs {

namespace {

// The German text of a parse error; CLI11 speaks English.
std::string GermanMessage(const CLI::ParseError& error) {
    std::string what = error.what();
    if (dynamic_cast<const CLI::RequiredError*>(&error))
        return "Eine erforderliche Angabe fehlt (" + what + ").";
    if (dynamic_cast<const CLI::ExtrasError*>(&error))
        return "Unbekannte Option oder überzähliges Argument (" + what + ").";
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error))
        return "Einer Option fehlt ihr Wert (" + what + ").";
    if (dynamic_cast<const CLI::ValidationError*>(&error) ||
        dynamic_cast<const CLI::ConversionError*>(&error))
        return "Ungültiger Wert (" + what + ").";
    return "Falscher Aufruf (" + what + ").";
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
    formatter->column_width(28);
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
        status = error.get_exit_code() != 0 ? error.get_exit_code() : 2;
        return false;
    }
    return true;
}

}  // namespace programs
