/*
 * Joins a folder, the game's own subfolder and a file name into one path by string work alone;
 * nothing here looks at the disk.
 */
#include "platform/device/user_folders.h"

namespace tb {
namespace {

// Slashes at the end are dropped before one is added: "/a//" and "b" give "/a/b".
std::string under(std::string_view dir, std::string_view rest) {
    while (!dir.empty() && dir.back() == '/') dir.remove_suffix(1);
    return std::string(dir) + '/' + std::string(rest);
}

}  // namespace

std::string userFile(const char* xdgDir, const char* home, std::string_view homeFallback, std::string_view file) {
    std::string inGame = "tidebite/" + std::string(file);  // not const: the last return moves it
    if (xdgDir && xdgDir[0] == '/') return under(xdgDir, inGame);
    if (home && home[0] != '\0') return under(home, std::string(homeFallback) + "/" + inGame);
    return inGame;
}

}  // namespace tb
