// The manuals beside the program go to the printer byte for byte, so they
// must already be in the printer's form: code page 437, CR LF line ends,
// lines that fit the 95 columns of condensed print.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "support/test_support.h"

namespace {

constexpr std::size_t kPrintColumns = 95;

std::string ReadDoc(const std::string& name) {
    return testsupport::ReadFile(std::string(FINORAK_SOURCE_DIR) + "/docs/" + name);
}

bool IsContinuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

TEST(DocumentationFiles, AreReadyForThePrinter) {
    for (const char* name : {"FINORAK.TXT", "VWL.TXT", "BWL.TXT"}) {
        SCOPED_TRACE(name);
        std::string text = ReadDoc(name);
        ASSERT_GT(text.size(), 2000u) << "missing or nearly empty";
        // The end mark may close the text; nothing may follow it.
        std::size_t end = text.find('\x1a');
        if (end != std::string::npos) {
            EXPECT_EQ(end, text.size() - 1);
            text.resize(end);
        }
        ASSERT_GE(text.size(), 2u);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");

        std::size_t lineStart = 0;
        int lineNumber = 1;
        int utf8Line = 0;      // the first line with a UTF-8 sequence
        int bareLineFeed = 0;  // the first line ended without CR
        for (std::size_t i = 0; i < text.size(); ++i) {
            auto c = static_cast<unsigned char>(text[i]);
            if (c == '\n') {
                bool crlf = i > 0 && text[i - 1] == '\r';
                if (!crlf && bareLineFeed == 0) bareLineFeed = lineNumber;
                std::size_t length = i - lineStart - (crlf ? 1 : 0);
                EXPECT_LE(length, kPrintColumns) << "line " << lineNumber;
                lineStart = i + 1;
                ++lineNumber;
            } else if (c == '\r') {
                EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "line " << lineNumber;
            } else if (c == '\t') {
                ADD_FAILURE() << "tab in line " << lineNumber
                              << ": the printer's tab stops are unknown";
            }
            // A text saved as UTF-8 prints its umlauts as two wrong glyphs.
            if (utf8Line == 0 && c >= 0xC2 && c <= 0xF4 && i + 1 < text.size() &&
                IsContinuation(static_cast<unsigned char>(text[i + 1]))) {
                utf8Line = lineNumber;
            }
        }
        EXPECT_EQ(bareLineFeed, 0) << "line feed without CR in line " << bareLineFeed;
        EXPECT_EQ(utf8Line, 0) << "UTF-8 sequence in line " << utf8Line;
        // German text in code page 437: ä, ö, ü and ß occur.
        for (char letter : {'\x84', '\x94', '\x81', '\xe1'}) {
            EXPECT_NE(text.find(letter), std::string::npos) << static_cast<int>(letter & 0xFF);
        }
    }
}

}  // namespace
