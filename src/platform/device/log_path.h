#pragma once
#include <cstdint>
#include <string>

namespace tb {

// Where a player's run keeps its debug log: $XDG_STATE_HOME/tidebite/log,
// else ~/.local/state/tidebite/log. The folders are made when it opens.
std::string defaultLogPath();
// The same from the variables' values (nullptr or empty = unset).
std::string defaultLogPath(const char* xdgStateHome, const char* home);

// The size past which that log is turned over to log.1.
constexpr std::uintmax_t kPlayerLogLimit = 1024 * 1024;

}  // namespace tb
