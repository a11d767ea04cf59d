// The terminal backend. The only file that talks to ncurses.
#include "platform/terminal/terminal_backend.h"

#define NCURSES_WIDECHAR 1
#include <langinfo.h>
#include <ncurses.h>
#include <pthread.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/cp437.h"
#include "platform/signals.h"
#include "platform/terminal/backend.h"
#include "platform/terminal/terminal_map.h"
#include "platform/terminal/video.h"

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

bool Capability(const char* name, std::string& value) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1) || *s == '\0') return false;
    value = s;
    return true;
}

// ---- the backend ----

// Reports of every motion, in the SGR form, whose numbers have no limit.
constexpr char kMouseOn[] = "\033[?1003h\033[?1006h";
constexpr char kMouseAllOff[] = "\033[?1003l\033[?1002l\033[?1006l\033[?1000l";

// How often the screen is looked at while the program works, and how long
// the program must have gone without showing it before that is done for it.
constexpr auto kRefreshPeriod = std::chrono::milliseconds(10);
constexpr auto kBusyFor = std::chrono::milliseconds(30);

using Clock = std::chrono::steady_clock;

// Invariant: every ncurses call is made with lock_ held, by the program's
// thread in a backend call or by the refresher. The program writes
// VideoMemory and Cursor without the lock; the refresher draws a copy of
// what it finds there, and the program's next Show() draws what came after.
class TerminalBackend : public Backend {
  public:
    // foregrounds 0: a terminal without colours.
    TerminalBackend(int foregrounds, bool xtermMouse)
        : foregrounds_(foregrounds), mouseAvailable_(xtermMouse) {
        BuildRestore();
        // Signals stay with the program's thread, where the handler runs.
        sigset_t all, old;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &old);
        refresher_ = std::thread([this] { Refresh(); });
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
    }

    ~TerminalBackend() override { StopRefresher(); }

    void Show() override {
        std::lock_guard<std::mutex> hold(lock_);
        Draw(VideoMemory, Cursor);
    }

    bool NextEvent(InputEvent& event, int timeoutMs) override {
        std::lock_guard<std::mutex> hold(lock_);
        return ReadEvent(event, timeoutMs);
    }

    void Bell() override {
        std::lock_guard<std::mutex> hold(lock_);
        beep();
    }

    void Sleep(int ms) override {
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }

    bool HasMouse() override { return mouseAvailable_; }

    bool ShowsColours() override { return foregrounds_ != 0; }

    // The list box asks for the mouse at every read; the terminal keeps
    // reporting between its reads, so that no motion is lost, and stops
    // only when the program waits for a key elsewhere.
    void MouseReporting(bool on) override {
        if (!mouseAvailable_) return;
        std::lock_guard<std::mutex> hold(lock_);
        mouseWanted_ = on;
        if (on) TerminalMouse(true);
    }

    void Suspend() override {
        std::lock_guard<std::mutex> hold(lock_);
        if (suspended_) return;
        LeaveTerminal(false);
        suspended_ = true;
        visitedShell_ = true;
        SetTerminalHandedOver(true);
    }

    // The program's modes, whatever the started program left, come back
    // with the first refresh after endwin.
    void Resume() override {
        std::lock_guard<std::mutex> hold(lock_);
        if (!suspended_) return;
        suspended_ = false;
        SetTerminalHandedOver(false);
        Invalidate();
        Draw(VideoMemory, Cursor);
    }

    void Shutdown() override {
        StopRefresher();
        std::lock_guard<std::mutex> hold(lock_);
        if (suspended_) return;
        // After a started program, its output is no part of what stays.
        LeaveTerminal(visitedShell_);
        DisarmTerminalRestore();
    }

  private:
    // ---- the refresher: the screen reaches the terminal while the program works ----

    void Refresh() {
        std::unique_lock<std::mutex> hold(lock_, std::defer_lock);
        while (!stopping_) {
            std::this_thread::sleep_for(kRefreshPeriod);
            if (Clock::now() - Clock::time_point(Clock::duration(lastShow_)) < kBusyFor) continue;
            // The lock held: the program is in a backend call, showing or waiting.
            if (!hold.try_lock()) continue;
            if (!suspended_ && !stopping_) {
                std::memcpy(copy_, VideoMemory, sizeof copy_);
                CursorState cursor = Cursor;
                if (Changed(copy_, cursor) && BeginDrawingAside()) {
                    Draw(copy_, cursor);
                    EndDrawingAside();
                }
            }
            hold.unlock();
        }
    }

    void StopRefresher() {
        stopping_ = true;
        if (refresher_.joinable()) refresher_.join();
    }

    bool Changed(const Cell (&cells)[kScreenRows][kScreenColumns], const CursorState& cursor) {
        return !shadowValid_ || std::memcmp(cells, shadow_, sizeof shadow_) != 0 ||
               cursor.row != shownCursor_.row || cursor.column != shownCursor_.column ||
               cursor.startLine != shownCursor_.startLine;
    }

    // ---- drawing and reading, with lock_ held ----

    // Brings cells and cursor onto the terminal (only what changed).
    void Draw(const Cell (&cells)[kScreenRows][kScreenColumns], const CursorState& cursor) {
        lastShow_ = Clock::now().time_since_epoch().count();
        if (suspended_) return;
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
                const Cell& cell = cells[r][c];
                Cell& seen = shadow_[r][c];
                if (shadowValid_ && seen.ch == cell.ch && seen.attr == cell.attr) continue;
                DrawCell(r, c, cell);
                seen = cell;
            }
        shadowValid_ = true;
        shownCursor_ = cursor;
        int visibility = (cursor.startLine & 0x20) != 0 ? 0 : 1;
        if (visibility != cursorVisibility_) {
            curs_set(visibility);
            cursorVisibility_ = visibility;
        }
        move(Clamp(cursor.row, 1, kScreenRows) - 1, Clamp(cursor.column, 1, kScreenColumns) - 1);
        refresh();
    }

    bool ReadEvent(InputEvent& event, int timeoutMs) {
        const auto deadline =
            Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
        int failedReads = 0;
        // Waiting for a key outside the list box: the terminal's own use of
        // the mouse (selecting text) comes back.
        if (timeoutMs < 0 && !mouseWanted_) TerminalMouse(false);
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
                // A blocking read that fails without a signal: the terminal
                // is gone, unless another group took it from the program.
                if (errno == EINTR || TakeTerminalForeground()) continue;
                if (++failedReads >= 3) raise(SIGHUP);
                continue;
            }
            failedReads = 0;
            if (got == KEY_CODE_YES && ch == KEY_RESIZE) {
                Invalidate();
                BuildRestore();
                Draw(VideoMemory, Cursor);
                continue;
            }
            event = {};
            bool mapped = got == KEY_CODE_YES ? MapKeyName(KeyName(static_cast<int>(ch)), event.key)
                          : ch == 27          ? ReadEscape(event)
                                              : MapCharacter(static_cast<char32_t>(ch), event.key);
            // Keys typed while the screen cannot be seen are dropped, and so
            // are mouse reports where nobody reads the mouse.
            if (!mapped || tooSmall_) continue;
            if (event.kind == InputEvent::Kind::Mouse && !mouseWanted_) continue;
            return true;
        }
    }

    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

    static std::string_view KeyName(int code) {
        const char* name = keyname(code);
        return name == nullptr ? std::string_view() : std::string_view(name);
    }

    // After an ESC that the key table did not take: the rest of a sequence it
    // does not know, which is mapped or dropped, never typed, or a mouse
    // report, always read whole. An ESC before a key of its own is the Esc key.
    bool ReadEscape(InputEvent& event) {
        KeyStroke& key = event.key;
        constexpr std::size_t kLongest = 24;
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
        // Esc and then '[' or 'O' typed at once, with nothing after them.
        if (body.size() == 1) unget_wch(static_cast<wchar_t>(body[0]));
        if (body.size() <= 1) {
            key = {27, 0};
            return true;
        }
        if (IsMouseReport(body)) return DecodeMouseReport(body, mouse_, event);
        return MapEscapeSequence(body, key);
    }

    void DrawCell(int r, int c, const Cell& cell) {
        TerminalStyle style =
            foregrounds_ == 0 ? MonochromeStyleOf(cell.attr) : StyleOf(cell.attr, foregrounds_);
        wchar_t glyph[2] = {style.hidden ? L' ' : static_cast<wchar_t>(kCp437Glyphs[cell.ch]),
                            L'\0'};
        attr_t attrs = (style.bold ? A_BOLD : A_NORMAL) | (style.blink ? A_BLINK : A_NORMAL) |
                       (style.reverse ? A_REVERSE : A_NORMAL) |
                       (style.underline ? A_UNDERLINE : A_NORMAL);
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

    void TerminalMouse(bool on) {
        if (on == mouseOn_) return;
        mouseOn_ = on;
        putp(on ? kMouseOn : kMouseAllOff);
        if (!on) mouseWanted_ = false;
        BuildRestore();
        refresh();
    }

    // The rows above the cursor as plain text on the normal screen, where the
    // user's shell goes on; on a cleared one, so that they stand alone.
    void LeaveTerminal(bool clearFirst) {
        TerminalMouse(false);
        endwin();
        std::string text;
        if (clearFirst) Capability("clear", text);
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
        SetTerminalRestoreBytes(s);
    }

    int foregrounds_;            // 16: bright colours are 8..15; 8: bright is bold; 0: none
    bool mouseAvailable_;        // the terminal sends xterm mouse reports
    bool mouseOn_ = false;       // the terminal is asked for reports
    bool mouseWanted_ = false;   // the list box reads the mouse
    MouseTracking mouse_;        // the pointer as the reports left it
    bool tooSmall_ = false;      // the size message is showing instead of the screen
    bool suspended_ = false;     // a started program has the terminal
    bool visitedShell_ = false;  // the normal screen holds a started program's output
    int cursorVisibility_ = -1;  // last curs_set value, -1 unknown
    Cell shadow_[kScreenRows][kScreenColumns]{};  // what the terminal shows
    bool shadowValid_ = false;
    CursorState shownCursor_;                   // where the terminal shows the cursor
    std::mutex lock_;                           // held for every ncurses call
    std::atomic<Clock::rep> lastShow_{0};       // when the screen was last drawn
    std::atomic<bool> stopping_{false};         // the refresher is to end
    Cell copy_[kScreenRows][kScreenColumns]{};  // the refresher's look at VideoMemory
    std::thread refresher_;                     // started last, once all the rest is set
};

// What TERM's description offers, asked without taking the screen over.
enum class TerminalKind { Unknown, CannotDrive, Monochrome, Colour };

TerminalKind ProbeTerminal() {
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return TerminalKind::Unknown;
    std::string cap;
    // Hard-copy terminals, and those that cannot place the cursor or clear the screen.
    TerminalKind kind = tigetflag("hc") > 0 || !Capability("cup", cap) || !Capability("clear", cap)
                            ? TerminalKind::CannotDrive
                        : tigetnum("colors") >= 8 && tigetnum("pairs") >= PairsNeeded(8)
                            ? TerminalKind::Colour
                            : TerminalKind::Monochrome;
    del_curterm(set_curterm(nullptr));
    return kind;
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
        std::fputs("finorak: needs to know the terminal type (TERM is not set)\n", stderr);
        return false;
    }
    termios shellModes{};
    if (tcgetattr(STDIN_FILENO, &shellModes) != 0) {
        std::fputs("finorak: cannot read the terminal settings\n", stderr);
        return false;
    }
    TerminalKind kind = ProbeTerminal();
    if (kind == TerminalKind::Unknown) {
        std::fprintf(stderr, "finorak: unknown terminal type (TERM=%s)\n", term);
        return false;
    }
    if (kind == TerminalKind::CannotDrive) {
        std::fprintf(stderr,
                     "finorak: the terminal cannot place the cursor or clear the screen "
                     "(TERM=%s)\n",
                     term);
        return false;
    }
    UseUtf8Characters();
    ArmTerminalRestore(shellModes);
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    bool coloured = kind == TerminalKind::Colour;
    if (screen == nullptr || (coloured && start_color() == ERR)) {
        if (screen != nullptr) endwin();
        DisarmTerminalRestore();
        std::fprintf(stderr, "finorak: cannot take over the terminal (TERM=%s)\n", term);
        return false;
    }
    // A terminal without colours shows the monochrome attributes.
    int foregrounds = coloured ? ForegroundColours(COLORS, COLOR_PAIRS) : 0;
    for (int pair = 1; coloured && pair < PairsNeeded(foregrounds); ++pair) {
        PairColours colours = ColoursOfPair(pair, foregrounds);
        init_pair(static_cast<short>(pair), static_cast<short>(colours.foreground),
                  static_cast<short>(colours.background));
    }
    raw();  // Ctrl-C, Ctrl-Z, Ctrl-\ and Ctrl-S/Ctrl-Q are keys
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    // Mouse reports are read here, whole, and never through the key table.
    keyok(KEY_MOUSE, FALSE);
    set_escdelay(25);
    std::string mouseKey;
    bool xtermMouse = Capability("kmous", mouseKey) &&
                      (mouseKey.rfind("\033[M", 0) == 0 || mouseKey.rfind("\033[<", 0) == 0);
    InstallBackend(std::make_unique<TerminalBackend>(foregrounds, xtermMouse));
    return true;
}

}  // namespace platform
