#pragma once
#include <string>

namespace tb {

// Where the preference file lives unless told otherwise:
// $XDG_DATA_HOME/tidebite/prefs, else ~/.local/share/tidebite/prefs.
// The folders are made by the first save.
std::string defaultPrefsPath();
// The same from the variables' values (nullptr or empty = unset).
std::string defaultPrefsPath(const char* xdgDataHome, const char* home);

}  // namespace tb
