// What a reward unlocks: the next locked level of the rewarded characters,
// as a win would raise their counters, never past the last level.
#include "menus/level_reward.h"

#include "platform/device/log.h"
#include "platform/prefs/prefs_store.h"

#include <gtest/gtest.h>

namespace tb::game {
namespace {

TEST(LevelReward, TheChosenCharacterOrTheFirstWhenItKeepsNoCount) {
    struct Case {
        int chosen, rewarded;
    };
    for (Case c : {Case{10, 0}, Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 0}, Case{-1, 0}})
        EXPECT_EQ(rewardedCharacter(c.chosen), c.rewarded) << "chosen " << c.chosen;
}

TEST(LevelReward, NextLockedLevelPerCharacterUpToTheLast) {
    struct Case {
        std::vector<int> before;  // UnlockedLevel, UnlockedLevelM, UnlockedLevelC; 0 absent
        std::vector<int> characters;
        std::vector<int> after;
        std::string written;
    };
    const std::vector<Case> cases{
        {{0, 0, 0}, {0}, {2, 0, 0}, "UnlockedLevel = 2"},  // level 1 is always open
        {{1, 0, 0}, {0}, {2, 0, 0}, "UnlockedLevel = 2"},
        {{4, 7, 1}, {1}, {4, 8, 1}, "UnlockedLevelM = 8"},
        {{9, 0, 0}, {0}, {10, 0, 0}, "UnlockedLevel = 10"},
        {{10, 0, 0}, {0}, {10, 0, 0}, ""},
        {{12, 0, 0}, {0}, {12, 0, 0}, ""},  // wins have no upper bound; a reward gives nothing there
        {{10, 3, 0}, {0, 1, 2}, {10, 4, 2}, "UnlockedLevelM = 4, UnlockedLevelC = 2"},
    };
    const char* keys[] = {"UnlockedLevel", "UnlockedLevelM", "UnlockedLevelC"};
    for (const Case& c : cases) {
        Log log;
        log.setStderr(false);
        PrefsStore prefs("", log);
        for (int i = 0; i < 3; ++i)
            if (c.before[i]) prefs.setInt(keys[i], c.before[i]);
        EXPECT_EQ(applyLevelUnlocks(prefs, nextLevelUnlocks(prefs, c.characters)), c.written);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(prefs.getInt(keys[i]), c.after[i]) << keys[i] << " after " << c.written;
    }
}

}  // namespace
}  // namespace tb::game
