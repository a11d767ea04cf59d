// The options that name a year's books, shared by the companion programs:
// -d VERZEICHNIS and -j JAHR, read as the program's own dialogs read them.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text.h"
#include "store/open_books.h"

namespace programs {

struct BooksOptions {
    std::string directory;  // the data directory, DOS view; empty: the current one
    std::string year;       // two or four digits
};

struct Books {
    Text directory;  // normalised as at the directory prompt
    std::int16_t year = 0;
    Text yearText;  // its third and fourth digit, as in FINORAK.Bxx
};

// Adds -d,--verzeichnis and the required -j,--jahr with their German help.
void AddBooksOptions(CLI::App& app, BooksOptions& options);
// The data directory of -d, normalised as at the directory prompt.
Text BooksDirectory(const BooksOptions& options);
// The year by the rules of the year prompt and the directory normalised;
// false with a German message.
bool ReadBooksOptions(const BooksOptions& options, Books& books, std::string& message);
// A file or directory (DOS view) as the messages name it (UTF-8): in full,
// or as given where it has no full name; empty is the current directory.
std::string FullName(std::string_view dosName);
// Why store::OpenBooks did not open the books, as a German message (UTF-8)
// that names the file or directory; empty when they are open.
std::string OpeningProblem(const store::BooksOpening& opening);

}  // namespace programs
