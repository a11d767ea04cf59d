// The real program in a real terminal: a detached tmux session on a private
// server, driven by send-keys and read by capture-pane.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

struct SessionOptions {
    // Shell words before and after the program, e.g. prefix "env -u TERM".
    std::string prefix;
    std::string arguments;
    // The program; empty: the one just built.
    std::filesystem::path program;
    // Working directory of the program; empty: the session's own folder.
    std::filesystem::path directory;
    // Variables for the pane besides LANG=C.UTF-8 and a plain prompt.
    std::vector<std::pair<std::string, std::string>> environment;
    int columns = 80, rows = 25;
};

// The pane runs the program, writes its exit status to a file, and then an
// interactive shell with the prompt "$ ", so that the terminal the program
// left behind can be used and looked at. The session and its folder go away
// with the object.
class TmuxSession {
  public:
    explicit TmuxSession(const SessionOptions& options = {});
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // False when tmux could not start the session.
    bool Started() const { return started_; }
    // Keys by tmux name ("Enter", "C-c", "F1", "x").
    void Keys(const std::vector<std::string>& names);
    // Text typed as it stands.
    void Type(const std::string& text);
    void Resize(int columns, int rows);

    // The visible pane as UTF-8 lines (trailing blanks cut by tmux); with
    // colours, including the terminal's attribute escapes.
    std::string Screen(bool colours = false);
    // A tmux format of the pane, e.g. "#{alternate_on}" or "#{cursor_flag}".
    std::string Format(const std::string& format);

    // Bounded waits, polling every few milliseconds.
    bool WaitForScreen(const std::function<bool(const std::string& screen)>& done,
                       int timeoutMs = 5000);
    bool WaitForText(const std::string& text, int timeoutMs = 5000);
    bool WaitForFormat(const std::string& format, const std::string& value, int timeoutMs = 5000);
    // The program's exit status once it has ended.
    std::optional<int> WaitForExit(int timeoutMs = 5000);
    // Process id of the program (not of the shell around it).
    std::optional<int> ProgramPid(int timeoutMs = 5000);

    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::string Tmux(std::vector<std::string> arguments, int* status = nullptr);
    std::optional<std::string> WaitForFile(const std::filesystem::path& file, int timeoutMs);

    std::string socket_;  // the private server, inside folder_
    std::filesystem::path folder_;
    bool started_ = false;
};

// Runs a command without a shell; its exit status, and its standard output in out.
int RunCommand(const std::vector<std::string>& argv, std::string* out = nullptr);

}  // namespace e2e
