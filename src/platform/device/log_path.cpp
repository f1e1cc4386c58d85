/*
 * Both overloads end in userFile; the one without arguments first reads the two variables from the
 * environment.
 */
#include "platform/device/log_path.h"

#include "platform/device/user_folders.h"

#include <cstdlib>

namespace tb {

std::string defaultLogPath(const char* xdgStateHome, const char* home) {
    return userFile(xdgStateHome, home, ".local/state", "log");
}

std::string defaultLogPath() { return defaultLogPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")); }

}  // namespace tb
