#pragma once
// A terminal closed (SIGHUP), Ctrl-C (SIGINT) or a polite kill (SIGTERM)
// asks the game to quit as its window's close button does: the frame loop
// sees it, the store saves, the game ends. A write to a closed pipe (SIGPIPE)
// fails as an error instead of ending the game. Native builds only.

namespace tb {

// Installs the handlers; a read blocked on a terminal or pipe returns when
// one of them comes, so a driver waiting for its next line quits too.
void catchQuitSignals();

// Whether one of those signals has come since the handlers were installed.
bool quitSignalled();

}  // namespace tb
