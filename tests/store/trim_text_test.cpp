/*
 * Runs TrimText in place over a table of inputs and expected results, naming the failing input in
 * brackets so that its blanks stay visible.
 */
#include "store/trim_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TrimText, RemovesOuterBlanksAndDropsUnusableLengths) {
    struct Case {
        std::string in, out;
    };
    // The last two rows mark the limit: 81 characters stay, 82 become empty.
    const Case cases[] = {
        {"", ""},
        {"   ", ""},
        {"  Miete ", "Miete"},
        {"Büro  Bedarf", "Büro  Bedarf"},
        {"\tx ", "\tx"},  // only blanks count
        {std::string(81, 'x'), std::string(81, 'x')},
        {std::string(82, 'x'), ""},
    };
    for (const Case& c : cases) {
        Text text = c.in;
        store::TrimText(text);
        EXPECT_EQ(text, c.out) << "[" << c.in << "]";
    }
}

}  // namespace
