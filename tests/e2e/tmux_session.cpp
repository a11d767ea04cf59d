/*
 * Runs a program in a detached tmux server of its own and watches it from outside. Each tmux
 * request goes through Tmux, which starts a client process by RunCommand and collects its output,
 * so nothing stays connected between calls. The pid and the exit status reach the test through two
 * files in the session's folder, one written before the program starts and one after it ends. The
 * waits poll those files or the captured screen until a deadline. The folder and socket path must
 * be set before the first tmux call, since each call names the socket.
 */
#include "e2e/tmux_session.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/test_support.h"

namespace e2e {

namespace {

constexpr auto kPoll = std::chrono::milliseconds(20);

// Inside single quotes the shell treats only the quote itself as special, so a quote closes the
// word, stands escaped, and opens it again: it's becomes 'it'\''s'. This lets quoted words be
// quoted again, as the constructor does with the pid path inside its script.
std::string Quote(const std::string& word) {
    std::string out = "'";
    for (char c : word) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

template <typename Done>
bool Poll(int timeoutMs, Done done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // The condition is tested before the deadline, so it runs at least once, even with a
        // timeout of 0, and once more after the last sleep.
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kPoll);
    }
}

}  // namespace

// Gives -1 when no pipe or process can be made, 127 when the command cannot be executed, and 128
// plus the signal number when a signal ended it, as a shell does. argv must hold at least the
// command's name. Standard error is not captured.
int RunCommand(const std::vector<std::string>& argv, std::string* out) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // _exit skips the exit handlers and buffered output that the child copied from the test
        // process.
        _exit(127);
    }
    // read reports the end only when no write end is open, the parent's own included. Reading
    // comes before waitpid because a child with more output than the pipe holds would otherwise
    // block for good.
    close(pipeFds[1]);
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (out != nullptr) *out = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TmuxSession::TmuxSession(const SessionOptions& options) {
    std::string pattern = (std::filesystem::temp_directory_path() / "finorak-e2e-XXXXXX").string();
    // On failure folder_ stays empty, which makes the destructor do nothing, and Started() stays
    // false.
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    // A private server whose socket goes away with the folder.
    socket_ = (folder_ / "tmux").string();
    std::filesystem::path directory = options.directory.empty() ? folder_ : options.directory;
    // The inner shell writes its pid and becomes the program, so that the
    // program's pid is known; the outer one records how it ended.
    std::string command =
        options.prefix + " sh -c " +
        Quote("echo $$ > " + Quote((folder_ / "pid").string()) + "; exec \"$@\"") + " finorak " +
        Quote(options.program.empty() ? std::string(FINORAK_BINARY) : options.program.string()) +
        " " + options.arguments + "; echo $? > " + Quote((folder_ / "status").string()) +
        "; PS1='$ ' exec sh";
    std::vector<std::string> args = {"new-session", "-d",
                                     "-x",          std::to_string(options.columns),
                                     "-y",          std::to_string(options.rows),
                                     "-c",          directory.string(),
                                     "-e",          "LANG=C.UTF-8"};
    for (const auto& [name, value] : options.environment) {
        args.push_back("-e");
        args.push_back(name + "=" + value);
    }
    // In this command "finorak" becomes $0 of the inner shell and the binary $1, so exec "$@"
    // starts the binary with its arguments. The arguments stay unquoted so that a redirection such
    // as "> out" takes effect.
    args.push_back(command);
    int status = -1;
    Tmux(args, &status);
    started_ = status == 0;
}

TmuxSession::~TmuxSession() {
    if (folder_.empty()) return;
    // The server goes first, as its socket lies in the folder removed next.
    Tmux({"kill-server"});
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string TmuxSession::Tmux(std::vector<std::string> arguments, int* status) {
    // An empty configuration keeps the user's own tmux settings out of the tests.
    std::vector<std::string> argv = {"tmux", "-S", socket_, "-f", "/dev/null"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::string out;
    int result = RunCommand(argv, &out);
    if (status != nullptr) *status = result;
    return out;
}

void TmuxSession::Keys(const std::vector<std::string>& names) {
    std::vector<std::string> args = {"send-keys", "-t", "0"};
    // The names are passed on as they are, so a leading "-H" makes send-keys read the rest as
    // hexadecimal bytes.
    args.insert(args.end(), names.begin(), names.end());
    Tmux(args);
}

// With -l a text such as "Enter" is typed letter by letter instead of pressing that key.
void TmuxSession::Type(const std::string& text) { Tmux({"send-keys", "-t", "0", "-l", text}); }

void TmuxSession::Resize(int columns, int rows) {
    Tmux({"resize-window", "-t", "0", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::string TmuxSession::Screen(bool colours) {
    if (colours) return Tmux({"capture-pane", "-p", "-e", "-t", "0"});
    return Tmux({"capture-pane", "-p", "-t", "0"});
}

std::string TmuxSession::Format(const std::string& format) {
    return Trimmed(Tmux({"display-message", "-p", "-t", "0", format}));
}

bool TmuxSession::WaitForScreen(const std::function<bool(const std::string&)>& done,
                                int timeoutMs) {
    return Poll(timeoutMs, [&] { return done(Screen()); });
}

bool TmuxSession::WaitForText(const std::string& text, int timeoutMs) {
    return WaitForScreen(
        [&](const std::string& screen) { return screen.find(text) != std::string::npos; },
        timeoutMs);
}

bool TmuxSession::WaitForFormat(const std::string& format, const std::string& value,
                                int timeoutMs) {
    return Poll(timeoutMs, [&] { return Format(format) == value; });
}

std::optional<std::string> TmuxSession::WaitForFile(const std::filesystem::path& file,
                                                    int timeoutMs) {
    std::string content;
    bool done = Poll(timeoutMs, [&] {
        content = testsupport::ReadFile(file);
        // The shell creates the file before echo fills it; only the final newline shows that the
        // number is complete.
        return !content.empty() && content.back() == '\n';
    });
    if (!done) return std::nullopt;
    return Trimmed(content);
}

std::optional<int> TmuxSession::WaitForExit(int timeoutMs) {
    auto text = WaitForFile(folder_ / "status", timeoutMs);
    if (!text) return std::nullopt;
    return std::atoi(text->c_str());
}

std::optional<int> TmuxSession::ProgramPid(int timeoutMs) {
    auto text = WaitForFile(folder_ / "pid", timeoutMs);
    if (!text) return std::nullopt;
    return std::atoi(text->c_str());
}

}  // namespace e2e
