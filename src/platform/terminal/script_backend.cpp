/*
 * Plays a key script as the program's input and writes the screen out as text, so that a run needs
 * no terminal. ParseKeyScript turns the script into a list of items, and NextEvent of the backend
 * hands them out one per call, carrying out the dumps that lie between them. Dumps are taken
 * straight from VideoMemory, so they show what the program has written there, whether or not
 * Show() was called. A program that goes on waiting after the last item is ended with
 * kScriptExhaustedStatus.
 */
#include "platform/terminal/script_backend.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "platform/cp437.h"
#include "platform/system.h"
#include "platform/terminal/video.h"

namespace platform {

namespace {

struct NamedKey {
    const char* name;
    KeyStroke key;
};

// Matched exactly, upper and lower case included. An entry sets either the character or the scan
// code, the other being 0: {Up} gives {0, 0x48}.
constexpr NamedKey kNamedKeys[] = {
    {"Enter", {13, 0}},
    {"Esc", {27, 0}},
    {"Tab", {9, 0}},
    {"BS", {8, 0}},
    {"Space", {32, 0}},
    {"Up", {0, scan::Up}},
    {"Down", {0, scan::Down}},
    {"Left", {0, scan::Left}},
    {"Right", {0, scan::Right}},
    {"Home", {0, scan::Home}},
    {"End", {0, scan::End}},
    {"PgUp", {0, scan::PgUp}},
    {"PgDn", {0, scan::PgDn}},
    {"Ins", {0, scan::Ins}},
    {"Del", {0, scan::Del}},
    {"F1", {0, scan::F1}},
    {"F2", {0, scan::F2}},
    {"F3", {0, scan::F3}},
    {"F4", {0, scan::F4}},
    {"F5", {0, scan::F5}},
    {"F6", {0, scan::F6}},
    {"F7", {0, scan::F7}},
    {"F8", {0, scan::F8}},
    {"F9", {0, scan::F9}},
    {"F10", {0, scan::F10}},
    {"F11", {0, scan::F11}},
    {"F12", {0, scan::F12}},
};

// One set for the process; each new ScriptBackend clears it, so the counts belong to the backend
// made last.
ScriptStats stats;

// Fills item from the name between the braces. On false the item may be half set (its kind already
// changed), so the caller must not use it.
bool ParseName(std::string_view name, ScriptItem& item) {
    item = {};
    InputEvent& e = item.event;
    if (name == "Dump") {
        item.kind = ScriptItem::Kind::Dump;
        return true;
    }
    for (const auto& k : kNamedKeys)
        if (name == k.name) {
            e.key = k.key;
            return true;
        }
    // Control characters by their place in the alphabet: Ctrl-A is 1, Ctrl-Z is 26, and Ctrl-M is
    // 13, the same stroke as {Enter}.
    if (name.size() == 6 && name.substr(0, 5) == "Ctrl-" && name[5] >= 'A' && name[5] <= 'Z') {
        e.key = {static_cast<std::uint8_t>(name[5] - 'A' + 1), 0};
        return true;
    }
    // Taken as a mouse report while the mouse names are tried; the numbered keys further down need
    // the kind set back to Key.
    e.kind = InputEvent::Kind::Mouse;
    if (name == "MouseUp") return e.wheel = -1, true;
    if (name == "MouseDown") return e.wheel = 1, true;
    if (name == "MouseLeft") return e.dx = -3, true;
    if (name == "MouseRight") return e.dx = 3, true;
    if (name == "LeftButton") return e.buttons = 1, true;
    if (name == "RightButton") return e.buttons = 2, true;
    e.kind = InputEvent::Kind::Key;
    for (std::string_view prefix : {"Key:", "Scan:"}) {
        if (name.substr(0, prefix.size()) != prefix) continue;
        std::string number(name.substr(prefix.size()));
        char* end = nullptr;
        // Base 0 takes 65, 0x41 and octal 0101 alike. 0 is refused because a character of 0 marks
        // an extended key, and a number too long for strtol comes back as its limit and fails the
        // range check.
        long v = std::strtol(number.c_str(), &end, 0);
        if (number.empty() || *end != '\0' || v < 1 || v > 255) return false;
        e.key = prefix == "Key:" ? KeyStroke{static_cast<std::uint8_t>(v), 0}
                                 : KeyStroke{0, static_cast<std::uint8_t>(v)};
        return true;
    }
    return false;
}

// row counts from 1, as on the screen, while VideoMemory counts from 0. Trimming comes before the
// conversion, while one byte is still one cell.
std::string RowText(int row, bool trim) {
    std::string bytes;
    for (int c = 0; c < kScreenColumns; ++c) bytes += static_cast<char>(VideoMemory[row - 1][c].ch);
    if (trim) {
        // Only blanks are cut; a NUL cell is shown as a blank glyph too.
        std::size_t end = bytes.find_last_not_of(std::string(" \0", 2));
        bytes.resize(end == std::string::npos ? 0 : end + 1);
    }
    return Cp437ToUtf8(bytes);
}

class ScriptBackend : public Backend {
  public:
    ScriptBackend(std::vector<ScriptItem> items, const std::string& dumpPath)
        : dumpPath_(dumpPath), items_(std::move(items)) {
        stats = {};
    }

    void Show() override { ++stats.shows; }

    // Script keys are typed just in time: a pure poll (timeout 0) sees none,
    // so discarding waiting keys never eats the script.
    bool NextEvent(InputEvent& event, int timeoutMs) override {
        // The release after a click is the one event a pure poll may fetch.
        if (timeoutMs == 0 && !releasePending_) return false;
        releasePending_ = false;
        // A dump waits until the program asks for input again, so it shows what the program made
        // of the keys before it. Dumps at the script's end are written this way too, before the
        // run is ended.
        while (next_ < items_.size() && items_[next_].kind == ScriptItem::Kind::Dump) {
            AppendDump();
            ++next_;
        }
        if (next_ < items_.size()) {
            emptyPolls_ = 0;
            event = items_[next_++].event;
            // A click is a press; the release follows as its own report.
            if (event.kind == InputEvent::Kind::Mouse && event.buttons != 0) {
                InputEvent release;
                release.kind = InputEvent::Kind::Mouse;
                // next_ is already past the click, so the release goes out before whatever the
                // script has next, a dump included.
                items_.insert(items_.begin() + static_cast<long>(next_),
                              {ScriptItem::Kind::Event, release});
                // The release comes with the next poll, as it would while the
                // program pauses after the click.
                releasePending_ = true;
            }
            return true;
        }
        // Polling loops ask many times; only a real wait ends the run.
        if (timeoutMs < 0 || ++emptyPolls_ > 1000) Exhausted();
        return false;
    }

    void Bell() override { ++stats.bells; }
    void Sleep(int) override {}
    bool HasMouse() override { return true; }
    bool ShowsColours() override { return true; }
    void MouseReporting(bool) override {}
    void Suspend() override { stats.suspended = true; }
    void Resume() override { stats.suspended = false; }
    void Shutdown() override { AppendDump(); }

  private:
    void AppendDump() {
        if (dumpPath_.empty()) return;
        // Appending keeps the earlier dumps, those of former runs too. Both files get one block
        // per dump, so the nth block of one belongs to the nth of the other.
        std::ofstream text(dumpPath_, std::ios::app);
        text << ScreenText() << "----\n";
        std::ofstream attrs(dumpPath_ + ".attr", std::ios::app);
        attrs << ScreenAttributes() << "----\n";
    }

    [[noreturn]] void Exhausted() {
        AppendDump();
        EndProcess(kScriptExhaustedStatus);
    }

    std::string dumpPath_;
    std::vector<ScriptItem> items_;
    std::size_t next_ = 0;
    int emptyPolls_ = 0;
    bool releasePending_ = false;
};

}  // namespace

// On false, items still holds what was parsed before the bad part.
bool ParseKeyScript(std::string_view script, std::vector<ScriptItem>& items, std::string& error) {
    items.clear();
    std::size_t i = 0;
    while (i < script.size()) {
        if (script[i] == '\n' || script[i] == '\r') {
            ++i;
            continue;
        }
        // Must come before the names, else "{{" would open one. A closing brace outside a name is
        // an ordinary character.
        if (script[i] == '{' && i + 1 < script.size() && script[i + 1] == '{') {
            ScriptItem item;
            item.event.key = {'{', 0};
            items.push_back(item);
            i += 2;
            continue;
        }
        if (script[i] == '{') {
            std::size_t close = script.find('}', i);
            if (close == std::string_view::npos) {
                error = "unclosed brace at " + std::to_string(i);
                return false;
            }
            ScriptItem item;
            // For "{Up}" at 0 the closing brace is at 3: the name is the 2 bytes from 1, and
            // parsing goes on at 4.
            std::string_view name = script.substr(i + 1, close - i - 1);
            if (!ParseName(name, item)) {
                error = "unknown key {" + std::string(name) + "}";
                return false;
            }
            items.push_back(item);
            i = close + 1;
            continue;
        }
        // One UTF-8 character.
        std::size_t len = 1;
        // The first byte tells the length: € is E2 82 AC, and E2 gives 3. A character cut off by
        // the script's end is passed on short, since substr stops there, and the loop then ends.
        auto b = static_cast<unsigned char>(script[i]);
        if (b >= 0xF0)
            len = 4;
        else if (b >= 0xE0)
            len = 3;
        else if (b >= 0xC0)
            len = 2;
        std::string cp = Utf8ToCp437(script.substr(i, len));
        for (char c : cp) {
            ScriptItem item;
            item.event.key = {static_cast<std::uint8_t>(c), 0};
            items.push_back(item);
        }
        i += len;
    }
    return true;
}

std::unique_ptr<Backend> MakeScriptBackend(const ScriptOptions& options, std::string& error) {
    std::vector<ScriptItem> items;
    if (!ParseKeyScript(options.keys, items, error)) return nullptr;
    return std::make_unique<ScriptBackend>(std::move(items), options.dumpPath);
}

std::string ScreenText() {
    std::string out;
    for (int r = 1; r <= kScreenRows; ++r) out += RowText(r, true) + "\n";
    return out;
}

std::string ScreenAttributes() {
    std::string out;
    // Two digits and the closing NUL: attribute 7 is written as "07".
    char hex[3];
    for (int r = 0; r < kScreenRows; ++r) {
        for (int c = 0; c < kScreenColumns; ++c) {
            std::snprintf(hex, sizeof hex, "%02X", VideoMemory[r][c].attr);
            out += hex;
        }
        out += '\n';
    }
    return out;
}

std::string ScreenRow(int row) { return RowText(row, false); }

ScriptStats& ScriptBackendStats() { return stats; }

}  // namespace platform
