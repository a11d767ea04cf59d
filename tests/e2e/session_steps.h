// Steps that several end-to-end tests take with the real program.
#pragma once

#include <string>
#include <vector>

#include "e2e/tmux_session.h"

namespace e2e {

// The screen as lines.
std::vector<std::string> Lines(const std::string& text);
// Year 1993 in the session's directory, whose data files exist; ends on the
// main screen.
void OpenBooks1993(TmuxSession& s);
// Year 1993 in the session's directory, both data files created on request;
// ends on the main screen, drawn whole.
void CreateBothFiles(TmuxSession& s);
// The terminal is back in the shell's hands: normal screen, cursor shown, no
// mouse reports, and typing echoes and runs a command.
void ExpectUsableTerminal(TmuxSession& s);

}  // namespace e2e
