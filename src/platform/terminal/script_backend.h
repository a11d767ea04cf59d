// The headless backend: keys come from a script, screens are dumped as text.
//
// Script notation: every character stands for itself (UTF-8, turned into
// code page 437), names in braces for the other keys: {Enter} {Esc} {Tab}
// {BS} {Up} {Down} {Left} {Right} {Home} {End} {PgUp} {PgDn} {Ins} {Del}
// {F1}..{F12} {Ctrl-A}..{Ctrl-Z} {Space}, mouse reports {MouseUp}
// {MouseDown} {MouseLeft} {MouseRight} (three cells each), {LeftButton}
// {RightButton}, {Key:0x41} for a character by number, {Scan:0x85} for an
// extended key, and {Dump} to append the current screen to the dump file.
// "{{" is a brace. Line ends are no keys, so a long script can be written as
// one step per line.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/backend.h"

namespace platform {

// Exit status when the program waits for a key and the script has none left.
constexpr int kScriptExhaustedStatus = 250;

struct ScriptOptions {
    std::string keys;      // the script, in the notation above
    std::string dumpPath;  // screens go here (text) and to dumpPath + ".attr"; empty: nowhere
};

struct ScriptItem {
    enum class Kind { Event, Dump } kind = Kind::Event;
    InputEvent event;
};

// Parses a script; false with a message naming the bad part.
bool ParseKeyScript(std::string_view script, std::vector<ScriptItem>& items, std::string& error);
// The backend for options.keys; null with the message in error when the
// script does not parse.
std::unique_ptr<Backend> MakeScriptBackend(const ScriptOptions& options, std::string& error);

// The screen as 25 lines of UTF-8 (trailing blanks cut), and its attributes
// as 25 lines of 80 two-digit hexadecimal numbers.
std::string ScreenText();
std::string ScreenAttributes();
// One row as 80 glyphs in UTF-8, nothing cut.
std::string ScreenRow(int row);

// Counts of what the script backend saw, for tests.
struct ScriptStats {
    int bells = 0;
    int shows = 0;
    bool suspended = false;
};
ScriptStats& ScriptBackendStats();

}  // namespace platform
