// The terminal backend. The only file that talks to ncurses.
#include "platform/terminal/terminal_backend.h"

#define NCURSES_WIDECHAR 1
#include <fcntl.h>
#include <langinfo.h>
#include <ncurses.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp437.h"
#include "platform/signals.h"
#include "platform/terminal/backend.h"
#include "platform/terminal/key_decoder.h"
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

// ---- resizing: the signal only wakes the reader, which asks for the size ----

int resizePipe[2] = {-1, -1};

void NoteResize(int) {
    int saved = errno;
    char note = 0;
    if (write(resizePipe[1], &note, 1) < 0) {
        // The pipe is full: a resize is noted already.
    }
    errno = saved;
}

// Before the screen is taken, so that the program, not ncurses, hears of it.
bool WatchResizes() {
    if (pipe2(resizePipe, O_NONBLOCK | O_CLOEXEC) != 0) return false;
    struct sigaction noting {};
    noting.sa_handler = NoteResize;
    sigemptyset(&noting.sa_mask);
    noting.sa_flags = SA_RESTART;
    return sigaction(SIGWINCH, &noting, nullptr) == 0;
}

// A resize noted since the last look.
bool ResizeNoted() {
    char notes[64];
    bool any = false;
    while (read(resizePipe[0], notes, sizeof notes) > 0) any = true;
    return any;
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
// The terminal's input is read here, not by ncurses.
class TerminalBackend : public Backend {
  public:
    // foregrounds 0: a terminal without colours.
    TerminalBackend(int foregrounds, bool xtermMouse, KeyDecoder decoder)
        : foregrounds_(foregrounds), mouseAvailable_(xtermMouse), decoder_(std::move(decoder)) {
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
        if (timeoutMs == 0) return ReadEvent(event, 0);
        SetWaiting(true);
        bool got = ReadEvent(event, timeoutMs);
        SetWaiting(false);
        return got;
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
        SetHandedOver(true);
        visitedShell_ = true;
        SetTerminalHandedOver(true);
    }

    // The program's modes, whatever the started program left, come back
    // with the first refresh after endwin.
    void Resume() override {
        std::lock_guard<std::mutex> hold(lock_);
        if (!suspended_) return;
        suspended_ = false;
        SetHandedOver(false);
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

    // While the program waits for input it has shown the screen, and while a
    // started program has the terminal nothing is drawn: the refresher sleeps.
    void Refresh() {
        std::unique_lock<std::mutex> hold(lock_, std::defer_lock);
        std::unique_lock<std::mutex> awake(wakeLock_);
        while (!stopping_) {
            if (waiting_ || handedOver_) {
                wake_.wait(awake);
                continue;
            }
            wake_.wait_for(awake, kRefreshPeriod);
            if (stopping_ || waiting_ || handedOver_) continue;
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
        {
            std::lock_guard<std::mutex> awake(wakeLock_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (refresher_.joinable()) refresher_.join();
    }

    void SetWaiting(bool on) {
        {
            std::lock_guard<std::mutex> awake(wakeLock_);
            waiting_ = on;
        }
        if (!on) wake_.notify_one();
    }

    void SetHandedOver(bool on) {
        {
            std::lock_guard<std::mutex> awake(wakeLock_);
            handedOver_ = on;
        }
        if (!on) wake_.notify_one();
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
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        // Waiting for a key outside the list box: the terminal's own use of
        // the mouse (selecting text) comes back, once no button is held, so
        // that every release is reported.
        if (timeoutMs < 0 && !mouseWanted_ && decoder_.ButtonsHeld() == 0) TerminalMouse(false);
        for (bool looked = false;; looked = true) {
            auto now = Clock::now();
            while (decoder_.Next(event, now)) {
                // Keys typed while the screen cannot be seen are dropped.
                if (event.kind == InputEvent::Kind::Key && tooSmall_) continue;
                return true;
            }
            int wait = -1;
            if (timeoutMs >= 0) {
                if (looked && now >= deadline) return false;
                wait = static_cast<int>(
                    std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count());
                if (wait < 0) wait = 0;
            }
            // Bytes that may start a key wait as long as the Esc delay.
            int decision = decoder_.MillisecondsToDecision(now);
            if (decision >= 0 && (wait < 0 || decision < wait)) wait = decision;
            AwaitInput(wait);
        }
    }

    // One wait for the terminal's bytes or a resize, up to wait ms (-1: no limit).
    void AwaitInput(int wait) {
        pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {resizePipe[0], POLLIN, 0}};
        if (poll(watched, 2, wait) <= 0) return;
        if ((watched[1].revents & POLLIN) != 0 && ResizeNoted()) TakeNewSize();
        if (watched[0].revents == 0) return;
        char bytes[512];
        errno = 0;
        ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
        if (got > 0) {
            failedReads_ = 0;
            decoder_.Take(std::string_view(bytes, static_cast<std::size_t>(got)), Clock::now());
            return;
        }
        // A read that fails without a signal: the terminal is gone, unless
        // another group took it from the program.
        if (errno == EINTR || errno == EAGAIN || TakeTerminalForeground()) return;
        if (++failedReads_ >= 3) raise(SIGHUP);
    }

    void TakeNewSize() {
        winsize size{};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
            resizeterm(size.ws_row, size.ws_col);
        Invalidate();
        BuildRestore();
        Draw(VideoMemory, Cursor);
    }

    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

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
    bool tooSmall_ = false;      // the size message is showing instead of the screen
    bool suspended_ = false;     // a started program has the terminal
    bool visitedShell_ = false;  // the normal screen holds a started program's output
    int cursorVisibility_ = -1;  // last curs_set value, -1 unknown
    KeyDecoder decoder_;         // the terminal's bytes read and not yet taken
    int failedReads_ = 0;        // reads in a row that failed
    Cell shadow_[kScreenRows][kScreenColumns]{};  // what the terminal shows
    bool shadowValid_ = false;
    CursorState shownCursor_;                   // where the terminal shows the cursor
    std::mutex lock_;                           // held for every ncurses call
    std::atomic<Clock::rep> lastShow_{0};       // when the screen was last drawn
    std::mutex wakeLock_;                       // guards the three flags below
    std::condition_variable wake_;              // the refresher's sleep
    bool stopping_ = false;                     // the refresher is to end
    bool waiting_ = false;                      // the program waits for input
    bool handedOver_ = false;                   // a started program has the terminal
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

// Glyphs need a UTF-8 character set, whatever the environment names; the
// keys come in the set the user's locale names, the terminal's own.
Charset UseUtf8Characters() {
    std::setlocale(LC_CTYPE, "");
    Charset typed = CharsetOfCodeset(nl_langinfo(CODESET));
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
    return typed;
}

// The key strings of the terminal's description, as ncurses has them; the
// mouse report is read whole instead.
std::vector<TerminalKey> DescribedKeys() {
    constexpr int kLastExtendedKey = KEY_MAX + 1024;
    std::vector<TerminalKey> keys;
    for (int code = KEY_MIN; code <= kLastExtendedKey; ++code) {
        char* bound = keybound(code, 0);
        if (bound == nullptr) continue;
        TerminalKey k;
        k.bytes = bound;
        std::free(bound);
        const char* name = keyname(code);
        if (name == nullptr || std::strcmp(name, "KEY_MOUSE") == 0) continue;
        k.mapped = MapKeyName(name, k.key);
        keys.push_back(std::move(k));
    }
    return keys;
}

}  // namespace

bool StartTerminal() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fputs("finorak: braucht ein Terminal für Eingabe und Ausgabe\n", stderr);
        return false;
    }
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') {
        std::fputs("finorak: der Terminaltyp ist nicht bekannt (TERM ist nicht gesetzt)\n", stderr);
        return false;
    }
    std::string shownTerm = TermForMessage(term);
    termios shellModes{};
    if (tcgetattr(STDIN_FILENO, &shellModes) != 0) {
        std::fputs("finorak: kann die Einstellungen des Terminals nicht lesen\n", stderr);
        return false;
    }
    TerminalKind kind = ProbeTerminal();
    if (kind == TerminalKind::Unknown) {
        std::fprintf(stderr, "finorak: unbekannter Terminaltyp (TERM=%s)\n", shownTerm.c_str());
        return false;
    }
    if (kind == TerminalKind::CannotDrive) {
        std::fprintf(stderr,
                     "finorak: das Terminal kann keinen Cursor setzen und nicht löschen "
                     "(TERM=%s)\n",
                     shownTerm.c_str());
        return false;
    }
    Charset typed = UseUtf8Characters();
    ArmTerminalRestore(shellModes);
    SCREEN* screen = WatchResizes() ? newterm(nullptr, stdout, stdin) : nullptr;
    bool coloured = kind == TerminalKind::Colour;
    if (screen == nullptr || (coloured && start_color() == ERR)) {
        if (screen != nullptr) endwin();
        DisarmTerminalRestore();
        std::fprintf(stderr, "finorak: kann das Terminal nicht übernehmen (TERM=%s)\n",
                     shownTerm.c_str());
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
    keypad(stdscr, TRUE);  // the keys send what the description lists
    // A refresh is finished even while keys wait: they are read here, not by ncurses.
    typeahead(-1);
    std::string mouseKey;
    bool xtermMouse = Capability("kmous", mouseKey) &&
                      (mouseKey.rfind("\033[M", 0) == 0 || mouseKey.rfind("\033[<", 0) == 0);
    InstallBackend(std::make_unique<TerminalBackend>(foregrounds, xtermMouse,
                                                     KeyDecoder(typed, DescribedKeys())));
    return true;
}

}  // namespace platform
