#include "platform/device/log_path.h"

#include <cstdlib>
#include <string_view>

namespace tb {
namespace {

std::string under(std::string_view dir, std::string_view rest) {
    while (!dir.empty() && dir.back() == '/') dir.remove_suffix(1);
    return std::string(dir) + '/' + std::string(rest);
}

}  // namespace

std::string defaultLogPath(const char* xdgStateHome, const char* home) {
    // A relative XDG_STATE_HOME is to be ignored, as the XDG base directory rules say.
    if (xdgStateHome && xdgStateHome[0] == '/') return under(xdgStateHome, "tidebite/log");
    if (home && home[0] != '\0') return under(home, ".local/state/tidebite/log");
    return "tidebite/log";
}

std::string defaultLogPath() { return defaultLogPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")); }

}  // namespace tb
