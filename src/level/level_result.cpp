/*
 * Passes a level's outcome from the play scene to whoever shows the result, through the prefs. The
 * start of a level resets all four values, bites update them, and readLevelResult checks them
 * before handing them on.
 */
#include "level/level_result.h"

#include "platform/prefs/prefs_store.h"

namespace tb::game {

namespace {

// Far above any level or target the game has; beyond it a value is damage.
constexpr int kMostLevels = 1000;
constexpr int kMostSwimmers = 1000;

bool within(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

void storeLevelStart(PrefsStore& prefs, int level, int target) {
    prefs.setInt(kLastLevelKey, level);
    prefs.setInt(kLastTargetKey, target);
    prefs.setInt(kLastEatenKey, 0);
    // Clears the time of an earlier win, so that it cannot pass for this level's.
    prefs.setInt(kLastSecondsLeftKey, -1);
}

void storeEaten(PrefsStore& prefs, int eaten) { prefs.setInt(kLastEatenKey, eaten); }

void storeWinningBite(PrefsStore& prefs, int secondsLeft) { prefs.setInt(kLastSecondsLeftKey, secondsLeft); }

std::optional<LevelResult> readLevelResult(const PrefsStore& prefs) {
    LevelResult r;
    r.level = prefs.getInt(kLastLevelKey, -1);
    r.target = prefs.getInt(kLastTargetKey, -1);
    r.eaten = prefs.getInt(kLastEatenKey, -1);
    // A key never written reads as -1 and fails here. The target is checked before it serves as
    // the limit for eaten: 6 of 5 is refused.
    if (!within(r.level, 1, kMostLevels) || !within(r.target, 1, kMostSwimmers) || !within(r.eaten, 0, r.target))
        return std::nullopt;
    const int seconds = prefs.getInt(kLastSecondsLeftKey, -1);
    if (seconds >= 0) r.secondsLeft = seconds;
    return r;
}

}  // namespace tb::game
