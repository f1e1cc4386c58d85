/*
 * Reads XDG_DATA_HOME and HOME from the environment and hands both to userFile() with a fallback
 * folder and file name.
 */
#include "platform/prefs/prefs_path.h"

#include "platform/device/user_folders.h"

#include <cstdlib>

namespace tb {

std::string defaultPrefsPath(const char* xdgDataHome, const char* home) {
    return userFile(xdgDataHome, home, ".local/share", "prefs");
}

std::string defaultPrefsPath() { return defaultPrefsPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

}  // namespace tb
