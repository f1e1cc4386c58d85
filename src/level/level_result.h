#pragma once
// What the result card shows of the level just played. The play scene hands
// it over through the store, under keys of this game's own, since the result
// scene is loaded fresh and nothing else crosses the load.
#include <optional>
#include <string_view>

namespace tb {
class PrefsStore;
}

namespace tb::game {

inline constexpr std::string_view kLastLevelKey = "LastLevel";
inline constexpr std::string_view kLastTargetKey = "LastTarget";
inline constexpr std::string_view kLastEatenKey = "LastEaten";
// Whole seconds on the countdown at the bite that won the level; -1 until then.
inline constexpr std::string_view kLastSecondsLeftKey = "LastSecondsLeft";

struct LevelResult {
    int level = 0;
    int target = 0;
    int eaten = 0;
    std::optional<int> secondsLeft;  // only for a won level
};

// At the level's start: its number and target, nothing eaten, not won.
void storeLevelStart(PrefsStore& prefs, int level, int target);
void storeEaten(PrefsStore& prefs, int eaten);
void storeWinningBite(PrefsStore& prefs, int secondsLeft);

// The hand-over as stored; nothing when a value is missing or damaged (a
// level or target out of range, more eaten than the target). A negative time
// reads as no time.
std::optional<LevelResult> readLevelResult(const PrefsStore& prefs);

}  // namespace tb::game
