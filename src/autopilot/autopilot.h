#pragma once
// The autopilot behind `--autoplay SPEC --character C`: starts at the start
// scene, goes through the menus like a player and plays each level of SPEC,
// printing one line per level:
//   autoplay level=N character=C outcome=won|lost seconds=S eaten=E target=T limit=L
// (L: the level's time limit in seconds).
// Returns the exit code (0; 1 when the road breaks; 2 for a bad SPEC).
#include <iosfwd>

namespace tb {
class Engine;
struct AppOptions;
}  // namespace tb

namespace tb::autopilot {

int runAutoplay(Engine& engine, float frameTime, const AppOptions& options, std::ostream& out);

}  // namespace tb::autopilot
