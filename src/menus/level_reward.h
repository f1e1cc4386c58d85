#pragma once
// What a reward video gives: the next locked level of a character, written to
// its unlock counter as a win raises it, and never past the last level of the
// level panels. It changes no rule of play: a level unlocked this way is one a
// win would have unlocked.
#include <string>
#include <vector>

namespace tb {
class PrefsStore;
}

namespace tb::game {

inline constexpr int kLastLevel = 10;

// The character whose levels a reward for `chosen` unlocks: the chosen one,
// or the first when none was chosen in this run or the chosen one keeps no
// count of its own (the crocodile plays the first character's levels).
int rewardedCharacter(int chosen);

// The counters a reward would raise: one per character given that still has
// a locked level, each with the value it would get.
struct LevelUnlock {
    std::string key;  // "UnlockedLevel", "UnlockedLevelM" or "UnlockedLevelC"
    int count = 0;
};
std::vector<LevelUnlock> nextLevelUnlocks(const PrefsStore& prefs, const std::vector<int>& characters);

// Writes them; what it wrote, in the form "UnlockedLevel = 3, UnlockedLevelM = 2".
std::string applyLevelUnlocks(PrefsStore& prefs, const std::vector<LevelUnlock>& unlocks);

}  // namespace tb::game
