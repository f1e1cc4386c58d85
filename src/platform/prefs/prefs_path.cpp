#include "platform/prefs/prefs_path.h"

#include <cstdlib>
#include <string_view>

namespace tb {
namespace {

std::string under(std::string_view dir, std::string_view rest) {
    while (!dir.empty() && dir.back() == '/') dir.remove_suffix(1);
    return std::string(dir) + '/' + std::string(rest);
}

}  // namespace

std::string defaultPrefsPath(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is to be ignored, as the XDG base directory rules say.
    if (xdgDataHome && xdgDataHome[0] == '/') return under(xdgDataHome, "tidebite/prefs");
    if (home && home[0] != '\0') return under(home, ".local/share/tidebite/prefs");
    // No home at all (a bare service account): the working folder is all there is.
    return "tidebite/prefs";
}

std::string defaultPrefsPath() { return defaultPrefsPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

}  // namespace tb
