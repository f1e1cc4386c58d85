#pragma once
// One level played by the autopilot, from the first frame of the play scene
// until the result screen shows its panel: the stick steers the predator
// onto the nearest reachable swimmer, and the HUD tells when the level was
// decided (the remaining count reaching 0, or the countdown vanishing).
#include "autopilot/chase.h"
#include "autopilot/screen.h"
#include "platform/device/result.h"

#include <cstdint>
#include <vector>

namespace tb::autopilot {

struct LevelResult {
    int level = 0;
    bool won = false;
    double seconds = 0.0;  // game seconds from the scene start to the deciding frame
    int eaten = 0;         // every swimmer eaten, also past the target
    int target = 0;
    int limit = 0;  // the level's time limit, seconds, from the level table the game plays
};

// Call on the first frame of "Level1"; returns once "GameOver" has started.
// `seed` varies the player's reactions (how long it takes to get going, how
// long to settle on a new swimmer), never the game.
Result<LevelResult> playLevel(Screen& screen, int level, std::uint64_t seed);

}  // namespace tb::autopilot
