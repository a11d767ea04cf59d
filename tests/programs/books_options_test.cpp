/*
 * Opens the books again and again while the files are put in place one by one, and checks that the
 * message moves on to the next obstacle until it is empty.
 */
#include "programs/books_options.h"

#include <gtest/gtest.h>

#include <string>

#include "store/data_state.h"
#include "support/test_support.h"

namespace {

using testsupport::WriteFile;

// Each refusal names the file or directory it is about.
TEST(BooksOptions, WhyTheBooksDidNotOpen) {
    testsupport::TempDir dir;
    auto problem = [](int year) { return programs::OpeningProblem(store::OpenBooks("", year)); };
    EXPECT_NE(problem(1993).find("\\FINORAK.STD: nicht gefunden"), std::string::npos);
    WriteFile("FINORAK.STD", std::string(100, '\0'));
    EXPECT_NE(problem(1993).find("\\FINORAK.STD: keine gültigen Stammdaten (zu kurz"),
              std::string::npos);
    // Length decides here: 4476 zero bytes pass as master data where 100 did not, so the bookings
    // file is the next obstacle.
    WriteFile("FINORAK.STD", std::string(4476, '\0'));
    EXPECT_NE(problem(1994).find("\\FINORAK.B94: nicht gefunden"), std::string::npos);
    WriteFile("FINORAK.B94", std::string(72, ' '));
    EXPECT_EQ(problem(1994), "");
    std::string missing = programs::OpeningProblem(store::OpenBooks("FEHLT", 1994));
    EXPECT_EQ(missing.rfind("C:\\", 0), 0) << missing;
    // The expected ending is 35 characters long.
    EXPECT_EQ(missing.substr(missing.size() - 35), "\\FEHLT\\: Verzeichnis nicht gefunden");
    // These globals outlive the test and are released by hand.
    store::MasterData = nullptr;
    platform::Close(store::MasterDataFile);
    platform::Close(store::BookingsFile);
}

}  // namespace
