// Outside input thrown at the readers at random: nothing may crash, hang or
// give a result outside its range. The seed is fixed, so a failure repeats.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/terminal/script_backend.h"
#include "platform/terminal/terminal_map.h"

namespace {

TEST(RandomInput, EscapeSequencesNeverBecomeOtherThanOneStroke) {
    std::mt19937 random(1993);
    const std::u32string alphabet = U"[O0123456789;~ABCDEFGHPQRSMabcdhjklmnopqrsuvwxyz^$@\x1b\x7f";
    for (int run = 0; run < 20000; ++run) {
        std::u32string body;
        int length = 1 + static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i) body += alphabet[random() % alphabet.size()];
        platform::KeyStroke key;
        platform::EscapeSequenceComplete(body);
        if (platform::MapEscapeSequence(body, key)) {
            // A stroke is a character or an extended key, never both or neither.
            EXPECT_TRUE((key.ch != 0) != (key.scan != 0)) << run;
        }
    }
}

TEST(RandomInput, KeyScriptsParseOrSayWhy) {
    std::mt19937 random(2005);
    const std::string alphabet = "{}abcKey:0x1FScanEnterDumpMouse-Ctrl\xc3\xa4";
    for (int run = 0; run < 5000; ++run) {
        std::string script;
        int length = static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i) script += alphabet[random() % alphabet.size()];
        std::vector<platform::ScriptItem> items;
        std::string error;
        if (!platform::ParseKeyScript(script, items, error)) {
            EXPECT_FALSE(error.empty()) << script;
        }
    }
}

}  // namespace
