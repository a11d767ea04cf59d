// Steps that several end-to-end tests take with the real program.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"

namespace e2e {

// The screen as lines.
std::vector<std::string> Lines(const std::string& text);
// Year 1993 in the session's directory, whose data files exist; ends on the
// main screen.
void OpenBooks1993(TmuxSession& s);
// Where a new session stops once it is set up.
enum class SessionStart { MainScreen, Shell };
// The start of most sessions: the program started in tmux with options in
// folder, both data files of 1993 created on request, ending on the main
// screen drawn whole, or with Shell on in the DOS shell, up and running.
void StartOnNewBooks(std::optional<TmuxSession>& session, const std::filesystem::path& folder,
                     SessionOptions options = {}, SessionStart until = SessionStart::MainScreen);
// From the main screen into the DOS shell, with the shell up and running.
void EnterShell(TmuxSession& s);
// From the main screen through "Ende" of the last menu, whose drop-down
// stands at fromItem (it keeps the item last chosen); the program ends with 0.
void EndThroughTheMenu(TmuxSession& s, int fromItem = 1);
// The terminal is back in the shell's hands: normal screen, cursor shown, no
// mouse reports, and typing echoes and runs a command.
void ExpectUsableTerminal(TmuxSession& s);

}  // namespace e2e
