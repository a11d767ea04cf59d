// The command lines of the companion programs in German: help labels, the
// parse errors, and --version.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "programs/version.h"

namespace programs {

// Sets the German labels of the help, the help text of -h/--help and a
// --version flag.
void GermanCommandLine(CLI::App& app);
// Parses the arguments; on --help or --version prints to standard output
// and gives exit status 0 in status, on an error prints a German message to
// standard error and gives its non-zero status. False when the program is
// to end with status.
bool ParseCommandLine(CLI::App& app, int argc, char** argv, int& status);

}  // namespace programs
