#pragma once
// The data folder fuzz engines run from: a fresh folder under the system's
// temp folder holding copies of the game's scenes and the test templates.
// Template paths in fuzzed text resolve inside it, so no input can make the
// loader read any other file. It is removed when the process ends, or by
// the next run when a crash ended it first.
#include <string>

namespace tb::fuzz {

// The folder holding scenes/ (made on first use, once per process).
const std::string& scratchDataDir();
std::string scratchScenesDir();

}  // namespace tb::fuzz
