/*
 * Checks how a typed place becomes a directory prefix, and how the names of the program's files
 * are built on that prefix and told apart from others.
 */
#include "store/books_location.h"

#include <gtest/gtest.h>

namespace {

TEST(BooksLocation, DirectoriesAsTyped) {
    // The single letters a and F become drives with a colon, while g becomes a directory with a
    // backslash. Blanks go at the ends only, not inside.
    struct Case {
        const char* entry;
        const char* directory;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"a", "A:"},
        {"F", "F:"},
        {"g", "G\\"},
        {"c:", "C:"},
        {"c:\\buch\\", "C:\\BUCH\\"},
        {"  c:\\buch  ", "C:\\BUCH\\"},
        {"buch", "BUCH\\"},
        {"b u", "B U\\"},
        {"\x84rger", "\x84RGER\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(store::NormaliseDirectory(c.entry), c.directory);
    }
}

TEST(BooksLocation, FileNamesInADirectory) {
    EXPECT_EQ(store::MasterDataName("C:\\BUCH\\"), "C:\\BUCH\\FINORAK.STD");
    EXPECT_EQ(store::BookingsName("A:", store::YearTextOf(1993)), "A:FINORAK.B93");
    EXPECT_EQ(store::ChangeLogName("", store::YearTextOf(2005)), "FINORAK.P05");
    EXPECT_EQ(store::LockFileName("BUCH\\"), "BUCH\\FINORAK.LCK");
    // The extension is changed behind the last dot, not at the one in the directory's name.
    EXPECT_EQ(store::ChangeLogBeside("C:\\BUCH.2\\FINORAK.B93"), "C:\\BUCH.2\\FINORAK.P93");
}

TEST(BooksLocation, DataFilesWhoseTemporariesALockClears) {
    // Two characters must follow the B: bxy passes, B9 and B993 do not.
    for (const char* name : {"FINORAK.STD", "finorak.std", "FINORAK.B93", "finorak.bxy"})
        EXPECT_TRUE(store::IsDataFileName(name)) << name;
    for (const char* name : {"FINORAK.P93", "FINORAK.LCK", "FINORAK.B9", "FINORAK.B993",
                             "FINORAK.STD.~1-2", "NOTIZ.TXT", ""})
        EXPECT_FALSE(store::IsDataFileName(name)) << name;
}

}  // namespace
