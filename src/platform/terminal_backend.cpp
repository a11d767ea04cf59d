// The terminal backend. The only file that talks to ncurses.
#include "platform/terminal_backend.h"

#define NCURSES_WIDECHAR 1
#include <langinfo.h>
#include <ncurses.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/terminal_map.h"
#include "platform/video.h"

// The terminfo level of ncurses, declared here because its own header
// defines a macro for every capability name.
extern "C" {
struct term;
int setupterm(const char* name, int fd, int* error);
struct term* set_curterm(struct term* terminal);
int del_curterm(struct term* terminal);
}

namespace platform {

namespace {

// ---- leaving the terminal from a signal handler ----

// What a dying process writes and sets to give the terminal back. Built in
// advance, because a signal handler may only write() and tcsetattr().
struct RestoreData {
    char bytes[256];
    volatile std::sig_atomic_t length = 0;     // 0 while being rebuilt
    termios shellModes{};                      // the terminal as the shell left it
    volatile std::sig_atomic_t armed = 0;      // the program owns the terminal
    volatile std::sig_atomic_t suspended = 0;  // a started program owns it
};
RestoreData restore;

extern "C" void RestoreAndDie(int sig) {
    // Ctrl-C and Ctrl-\ typed in a started program's terminal reach us too.
    if (restore.suspended && (sig == SIGINT || sig == SIGQUIT)) return;
    if (restore.armed && !restore.suspended) {
        ssize_t ignored =
            write(STDOUT_FILENO, restore.bytes, static_cast<std::size_t>(restore.length));
        (void)ignored;
        tcsetattr(STDIN_FILENO, TCSANOW, &restore.shellModes);
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigaction(sig, &fallback, nullptr);
    raise(sig);
}

// Caught rather than ignored, so that a started program gets the default back.
extern "C" void IgnoreSignal(int) {}

void InstallSignalHandlers() {
    struct sigaction dying {};
    dying.sa_handler = RestoreAndDie;
    sigemptyset(&dying.sa_mask);
    for (int sig : {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        sigaction(sig, &dying, nullptr);
    // Ctrl-Z is a key in raw mode and must never stop the program; the
    // printer may be a pipe whose reader went away.
    struct sigaction ignoring {};
    ignoring.sa_handler = IgnoreSignal;
    ignoring.sa_flags = SA_RESTART;
    sigemptyset(&ignoring.sa_mask);
    for (int sig : {SIGTSTP, SIGPIPE}) sigaction(sig, &ignoring, nullptr);
}

bool Capability(const char* name, std::string& value) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1) || *s == '\0') return false;
    value = s;
    return true;
}

// ---- the backend ----

constexpr char kMouseMotionOn[] = "\033[?1003h";
constexpr char kMouseMotionOff[] = "\033[?1003l";
constexpr char kMouseAllOff[] = "\033[?1003l\033[?1002l\033[?1006l\033[?1000l";

class TerminalBackend : public Backend {
  public:
    TerminalBackend(int foregrounds, bool xtermMouse)
        : foregrounds_(foregrounds), mouseAvailable_(xtermMouse) {
        BuildRestore();
        restore.armed = 1;
    }

    void Show() override {
        if (restore.suspended) return;
        if (LINES < kScreenRows || COLS < kScreenColumns) {
            ShowSizeMessage();
            return;
        }
        if (tooSmall_) {
            tooSmall_ = false;
            Invalidate();
        }
        for (int r = 0; r < kScreenRows; ++r)
            for (int c = 0; c < kScreenColumns; ++c) {
                const Cell& cell = VideoMemory[r][c];
                Cell& seen = shadow_[r][c];
                if (shadowValid_ && seen.ch == cell.ch && seen.attr == cell.attr) continue;
                DrawCell(r, c, cell);
                seen = cell;
            }
        shadowValid_ = true;
        int visibility = (Cursor.startLine & 0x20) != 0 ? 0 : 1;
        if (visibility != cursorVisibility_) {
            curs_set(visibility);
            cursorVisibility_ = visibility;
        }
        move(Clamp(Cursor.row, 1, kScreenRows) - 1, Clamp(Cursor.column, 1, kScreenColumns) - 1);
        refresh();
    }

    bool NextEvent(InputEvent& event, int timeoutMs) override {
        using Clock = std::chrono::steady_clock;
        const auto deadline =
            Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
        int failedReads = 0;
        for (;;) {
            int wait = -1;
            if (timeoutMs >= 0) {
                auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
                wait = left.count() < 0 ? 0 : static_cast<int>(left.count());
            }
            timeout(wait);
            wint_t ch = 0;
            errno = 0;
            int got = get_wch(&ch);
            if (got == ERR) {
                if (timeoutMs >= 0) {
                    if (Clock::now() >= deadline) return false;
                    continue;
                }
                // A blocking read that fails without a signal: the terminal is gone.
                if (errno != EINTR && ++failedReads >= 3) raise(SIGHUP);
                continue;
            }
            failedReads = 0;
            if (got == KEY_CODE_YES && ch == KEY_RESIZE) {
                Invalidate();
                BuildRestore();
                Show();
                continue;
            }
            if (got == KEY_CODE_YES && ch == KEY_MOUSE) {
                if (TakeMouse(event)) return true;
                continue;
            }
            // Keys typed while the screen cannot be seen are dropped.
            if (tooSmall_) continue;
            bool mapped = got == KEY_CODE_YES ? MapKeyName(KeyName(static_cast<int>(ch)), event.key)
                          : ch == 27          ? ReadEscape(event.key)
                                              : MapCharacter(static_cast<char32_t>(ch), event.key);
            if (mapped) {
                event.kind = InputEvent::Kind::Key;
                return true;
            }
        }
    }

    void Bell() override { beep(); }

    void Sleep(int ms) override {
        if (ms > 0) napms(ms);
    }

    bool HasMouse() override { return mouseAvailable_; }

    void MouseReporting(bool on) override {
        if (!mouseAvailable_ || on == mouseOn_) return;
        mouseOn_ = on;
        if (on) {
            mouseinterval(0);
            mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON3_PRESSED | BUTTON3_RELEASED |
                          BUTTON4_PRESSED | BUTTON5_PRESSED | REPORT_MOUSE_POSITION,
                      nullptr);
            // Reports of plain motion, without a button held.
            putp(kMouseMotionOn);
            lastX_ = lastY_ = -1;
            held_ = 0;
        } else {
            putp(kMouseMotionOff);
            mousemask(0, nullptr);
        }
        BuildRestore();
        refresh();
    }

    void Suspend() override {
        if (restore.suspended) return;
        LeaveTerminal();
        restore.suspended = 1;
    }

    void Resume() override {
        if (!restore.suspended) return;
        restore.suspended = 0;
        // The first refresh after endwin puts the program's modes back.
        Invalidate();
        Show();
    }

    void Shutdown() override {
        if (restore.suspended) return;
        LeaveTerminal();
        restore.armed = 0;
    }

  private:
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

    static std::string_view KeyName(int code) {
        const char* name = keyname(code);
        return name == nullptr ? std::string_view() : std::string_view(name);
    }

    // After an ESC that the key table did not take: the rest of a sequence it
    // does not know, which is mapped or dropped, never typed. An ESC before
    // a key of its own is the Esc key.
    static bool ReadEscape(KeyStroke& key) {
        constexpr std::size_t kLongest = 16;
        std::u32string body;
        timeout(0);  // a sequence arrives in one piece
        while (!EscapeSequenceComplete(body) && body.size() < kLongest) {
            wint_t ch = 0;
            int got = get_wch(&ch);
            if (got == ERR) break;
            if (got == KEY_CODE_YES ||
                (body.empty() && !StartsEscapeSequence(static_cast<char32_t>(ch)))) {
                if (got == KEY_CODE_YES)
                    ungetch(static_cast<int>(ch));
                else
                    unget_wch(static_cast<wchar_t>(ch));
                break;
            }
            body += static_cast<char32_t>(ch);
        }
        if (body.empty()) {
            key = {27, 0};
            return true;
        }
        return MapEscapeSequence(body, key);
    }

    void DrawCell(int r, int c, const Cell& cell) {
        TerminalStyle style = StyleOf(cell.attr, foregrounds_);
        wchar_t glyph[2] = {static_cast<wchar_t>(kCp437Glyphs[cell.ch]), L'\0'};
        attr_t attrs = (style.bold ? A_BOLD : A_NORMAL) | (style.blink ? A_BLINK : A_NORMAL);
        cchar_t out;
        setcchar(&out, glyph, attrs, static_cast<short>(style.pair), nullptr);
        mvadd_wch(r, c, &out);
    }

    void ShowSizeMessage() {
        tooSmall_ = true;
        erase();
        attrset(A_NORMAL);
        mvaddstr(0, 0, "FINORAK braucht ein Fenster von mindestens 80 x 25 Zeichen.");
        char size[80];
        std::snprintf(size, sizeof size, "Jetzt: %d x %d. Bitte das Fenster vergrößern.", COLS,
                      LINES);
        mvaddstr(2, 0, size);
        curs_set(0);
        cursorVisibility_ = 0;
        refresh();
    }

    // Everything is drawn again on the next Show().
    void Invalidate() {
        shadowValid_ = false;
        clear();
    }

    bool TakeMouse(InputEvent& event) {
        MEVENT report;
        if (getmouse(&report) != OK || !mouseOn_ || tooSmall_) return false;
        event = {};
        event.kind = InputEvent::Kind::Mouse;
        if (lastX_ >= 0) {
            event.dx = report.x - lastX_;
            event.dy = report.y - lastY_;
        }
        lastX_ = report.x;
        lastY_ = report.y;
        mmask_t s = report.bstate;
        if (s & BUTTON1_PRESSED) held_ |= 1;
        if (s & BUTTON1_RELEASED) held_ &= ~1;
        if (s & BUTTON3_PRESSED) held_ |= 2;
        if (s & BUTTON3_RELEASED) held_ &= ~2;
        if (s & BUTTON4_PRESSED) event.wheel = -1;
        if (s & BUTTON5_PRESSED) event.wheel = 1;
        event.buttons = held_;
        return true;
    }

    // The rows above the cursor as plain text on the normal screen, where the
    // user's shell goes on.
    void LeaveTerminal() {
        if (mouseOn_) MouseReporting(false);
        endwin();
        std::string text;
        for (int r = 0; r < Cursor.row - 1 && r < kScreenRows; ++r) {
            std::string bytes;
            for (const Cell& cell : VideoMemory[r]) bytes += static_cast<char>(cell.ch);
            std::size_t end = bytes.find_last_not_of(std::string(" \0", 2));
            bytes.resize(end == std::string::npos ? 0 : end + 1);
            text += Cp437ToUtf8(bytes) + "\n";
        }
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
        Invalidate();
        cursorVisibility_ = -1;
    }

    void BuildRestore() {
        std::string s, cap;
        if (Capability("sgr0", cap)) s += cap;
        if (mouseOn_) s += kMouseAllOff;
        if (Capability("rmkx", cap)) s += cap;
        if (Capability("cnorm", cap)) s += cap;
        if (Capability("rmcup", cap)) {
            s += cap;
        } else if (Capability("cup", cap)) {
            const char* bottom = tiparm(cap.c_str(), LINES - 1, 0);
            if (bottom != nullptr) s += bottom;
            s += "\r\n";
        }
        restore.length = 0;
        std::size_t n = s.size() < sizeof restore.bytes ? s.size() : sizeof restore.bytes;
        std::memcpy(restore.bytes, s.data(), n);
        restore.length = static_cast<std::sig_atomic_t>(n);
    }

    int foregrounds_;              // 16: bright colours are 8..15; 8: bright is bold
    bool mouseAvailable_;          // the terminal sends xterm mouse reports
    bool mouseOn_ = false;         // reports asked for (only inside the list box)
    int lastX_ = -1, lastY_ = -1;  // cell of the previous mouse report
    int held_ = 0;                 // buttons held: bit 0 left, bit 1 right
    bool tooSmall_ = false;        // the size message is showing instead of the screen
    int cursorVisibility_ = -1;    // last curs_set value, -1 unknown
    Cell shadow_[kScreenRows][kScreenColumns]{};  // what the terminal shows
    bool shadowValid_ = false;
};

// Whether TERM names a terminal with at least 8 colours and 64 colour
// pairs, asked without taking the screen over.
bool ColourTerminal() {
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return false;
    bool colours = tigetnum("colors") >= 8 && tigetnum("pairs") >= PairsNeeded(8);
    del_curterm(set_curterm(nullptr));
    return colours;
}

// Glyphs need a UTF-8 character set, whatever the environment names.
void UseUtf8Characters() {
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

bool StartTerminal() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fputs("finorak: needs a terminal for input and output\n", stderr);
        return false;
    }
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') {
        std::fputs("finorak: needs a colour terminal (TERM is not set)\n", stderr);
        return false;
    }
    if (tcgetattr(STDIN_FILENO, &restore.shellModes) != 0) {
        std::fputs("finorak: cannot read the terminal settings\n", stderr);
        return false;
    }
    if (!ColourTerminal()) {
        std::fprintf(stderr, "finorak: needs a colour terminal (TERM=%s)\n", term);
        return false;
    }
    UseUtf8Characters();
    InstallSignalHandlers();
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr || start_color() == ERR) {
        if (screen != nullptr) endwin();
        std::fprintf(stderr, "finorak: cannot take over the terminal (TERM=%s)\n", term);
        return false;
    }
    int foregrounds = ForegroundColours(COLORS, COLOR_PAIRS);
    for (int pair = 1; pair < PairsNeeded(foregrounds); ++pair) {
        PairColours colours = ColoursOfPair(pair, foregrounds);
        init_pair(static_cast<short>(pair), static_cast<short>(colours.foreground),
                  static_cast<short>(colours.background));
    }
    raw();  // Ctrl-C, Ctrl-Z, Ctrl-\ and Ctrl-S/Ctrl-Q are keys
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    set_escdelay(25);
    std::string mouseKey;
    bool xtermMouse = Capability("kmous", mouseKey) &&
                      (mouseKey.rfind("\033[M", 0) == 0 || mouseKey.rfind("\033[<", 0) == 0);
    InstallBackend(std::make_unique<TerminalBackend>(foregrounds, xtermMouse));
    return true;
}

}  // namespace platform
