#pragma once
// The XDG base-directory rule, for the game's files in a user's folders.
#include <string>
#include <string_view>

namespace tb {

// `xdgDir` (an XDG_*_HOME value) + "/tidebite/" + `file` when it is an
// absolute path (a relative one is to be ignored, as the rules say), else
// `home` + "/" + `homeFallback` + "/tidebite/" + `file`, else, with no home at
// all (a bare service account), "tidebite/" + `file` in the working folder.
// nullptr or empty means unset.
std::string userFile(const char* xdgDir, const char* home, std::string_view homeFallback, std::string_view file);

}  // namespace tb
