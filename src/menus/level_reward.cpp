#include "menus/level_reward.h"

#include "menus/chosen_character.h"
#include "menus/unlock_counts.h"
#include "platform/prefs/prefs_store.h"

#include <algorithm>

namespace tb::game {

int rewardedCharacter(int chosen) { return unlockKeyOf(chosen).empty() ? 0 : chosen; }

// A count of 0 (no level panel seen yet) still lets level 1 be played, which
// the panel stores as 1 when it first shows: the next locked level is 2.
std::vector<LevelUnlock> nextLevelUnlocks(const PrefsStore& prefs, const std::vector<int>& characters) {
    std::vector<LevelUnlock> unlocks;
    for (int character : characters) {
        const std::string key(unlockKeyOf(character));
        if (key.empty()) continue;
        const int open = std::max(prefs.getInt(key), 1);
        if (open < kLastLevel) unlocks.push_back({key, open + 1});
    }
    return unlocks;
}

std::string applyLevelUnlocks(PrefsStore& prefs, const std::vector<LevelUnlock>& unlocks) {
    std::string written;
    for (const LevelUnlock& u : unlocks) {
        prefs.setInt(u.key, u.count);
        written += (written.empty() ? "" : ", ") + u.key + " = " + std::to_string(u.count);
    }
    return written;
}

}  // namespace tb::game
