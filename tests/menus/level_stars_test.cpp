// Stars by time left, the best time per character and level, and what a
// damaged stored value reads as.
#include "menus/level_stars.h"
#include "level/level_table.h"
#include "platform/prefs/prefs_store.h"
#include "support/engine_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace tb {
namespace {

using game::recordWin;
using game::StarThresholds;
using game::storedBest;
using game::storedStars;

TEST(LevelStars, StarsByTimeLeftAtTheThresholds) {
    // Both limits are inclusive: 49 seconds left still earns three stars and 48 earns two, 28
    // earns two and 27 one. A win with no time left keeps one star.
    const StarThresholds level1{49, 28};
    struct Case {
        int secondsLeft, stars;
    };
    for (Case c : {Case{70, 3}, Case{49, 3}, Case{48, 2}, Case{28, 2}, Case{27, 1}, Case{0, 1}})
        EXPECT_EQ(game::starsFor(c.secondsLeft, level1), c.stars) << c.secondsLeft << " s left";
}

class LevelRecords : public ::testing::Test {
protected:
    PrefsStore& prefs() { return e->prefs(); }
    // The defaults fix character 1 and level 1 with the limits 49 and 28, so most tests vary the
    // time alone.
    game::WinRecord win(int secondsLeft, int character = 1, int level = 1) {
        return recordWin(prefs(), character, level, secondsLeft, {49, 28});
    }
    test::TestEngine e;
};

TEST_F(LevelRecords, ABetterTimeReplacesTheBestAndAWorseOneDoesNot) {
    // The steps share one store, so their order matters. An equal time, 30 after 30, is no new
    // best. The last step would earn one star by itself, but the three stars of the 55-second win
    // stay.
    struct Step {
        int secondsLeft;
        bool newBest;
        int best, stars;  // stored after the step
    };
    // Level 1 gives 70 seconds.
    for (Step s : {Step{30, true, 30, 2}, Step{20, false, 30, 2}, Step{30, false, 30, 2}, Step{55, true, 55, 3},
                   Step{10, false, 55, 3}}) {
        const game::WinRecord r = win(s.secondsLeft);
        EXPECT_EQ(r.newBest, s.newBest) << s.secondsLeft << " s left";
        EXPECT_EQ(r.best, s.best) << s.secondsLeft << " s left";
        EXPECT_EQ(storedBest(prefs(), 1, 1), s.best) << s.secondsLeft << " s left";
        EXPECT_EQ(storedStars(prefs(), 1, 1), s.stars) << s.secondsLeft << " s left";
    }
    // Reads the raw keys to pin their names: character first, then level.
    EXPECT_EQ(prefs().getInt("Best_1_1"), 55);
    EXPECT_EQ(prefs().getInt("Stars_1_1"), 3);
    // Per character and level.
    EXPECT_FALSE(storedBest(prefs(), 0, 1));
    // A missing best reads as an empty optional, which keeps it apart from a real best of 0
    // seconds; missing stars read as 0.
    EXPECT_FALSE(storedBest(prefs(), 1, 2));
    EXPECT_EQ(storedStars(prefs(), 2, 1), 0);
}

TEST_F(LevelRecords, ADamagedStoredValueReadsAsNothingAndOnlyAGoodOneReplacesIt) {
    struct Case {
        int stars, best;  // as found in the store
    };
    // The first two cases lie just outside or near the valid ranges, 0 to 3 stars and 0 to 70
    // seconds; the others are extremes. The smallest int is written as a subtraction because
    // 2147483648 does not fit an int, so negating it would not give an int either.
    for (Case c : {Case{-1, -5}, Case{4, 71}, Case{1000000, 2147483647}, Case{-2147483647 - 1, -2147483647 - 1}}) {
        prefs().setInt("Stars_1_1", c.stars);
        prefs().setInt("Best_1_1", c.best);
        EXPECT_EQ(storedStars(prefs(), 1, 1), 0) << c.stars;
        EXPECT_FALSE(storedBest(prefs(), 1, 1)) << c.best;
        // Twenty is below the damaged 71 and 2147483647, so a plain comparison with the stored
        // number would keep the damage. The value has to count as absent for this win to be a new
        // best.
        const game::WinRecord r = win(20);
        EXPECT_TRUE(r.newBest) << c.best;
        EXPECT_EQ(prefs().getInt("Stars_1_1"), 1) << c.stars;
        EXPECT_EQ(prefs().getInt("Best_1_1"), 20) << c.best;
    }
    // A best stored as text is as good as absent.
    prefs().setString("Best_1_1", "fast");
    EXPECT_FALSE(storedBest(prefs(), 1, 1));
}

TEST_F(LevelRecords, AnImpossibleTimeOrACharacterWithoutRecordsStoresNothing) {
    // A good record is put in place first, so that the checks after the loop can show it was left
    // alone.
    prefs().setInt("Stars_1_1", 2);
    prefs().setInt("Best_1_1", 30);
    // With 70 seconds on the level, -1 and 71 are the nearest impossible times on either side.
    for (int impossible : {-1, 71, 100000}) {
        const game::WinRecord r = win(impossible);
        EXPECT_EQ(r.stars, 0) << impossible;
        EXPECT_FALSE(r.newBest) << impossible;
    }
    EXPECT_EQ(prefs().getInt("Stars_1_1"), 2);
    EXPECT_EQ(prefs().getInt("Best_1_1"), 30);

    // Records exist for characters 0 to 3, so -1 and 4 sit just outside that range. Sixty seconds
    // is above the 49 limit, hence three stars in the result although nothing is stored.
    for (int none : {-1, 4, 10}) {
        const game::WinRecord r = win(60, none);
        EXPECT_EQ(r.stars, 3) << "character " << none;  // the card still shows what the win earned
        EXPECT_FALSE(r.best) << "character " << none;
        EXPECT_FALSE(prefs().hasKey(game::starsKey(none, 1))) << "character " << none;
        EXPECT_FALSE(prefs().hasKey(game::bestKey(none, 1))) << "character " << none;
    }
}

// Levels go on for ever; those that play alike share one record, so the
// keys a long game writes stay bounded. Before, each level past the table
// was a new pair of keys and the store grew without end.
TEST_F(LevelRecords, LevelsThatPlayAlikeShareOneRecordAndTheKeysStayBounded) {
    const int alike = game::kFirstAlikeLevel;
    for (int level : {alike + 1, 60, 5000}) {
        EXPECT_EQ(&game::levelRow(level), &game::levelRow(alike)) << level;
        EXPECT_EQ(game::swimmerSpeedFactor(level), game::swimmerSpeedFactor(alike)) << level;
    }
    EXPECT_NE(game::swimmerSpeedFactor(alike - 1), game::swimmerSpeedFactor(alike)) << "the level before plays apart";

    EXPECT_TRUE(win(30, 0, 60).newBest);
    EXPECT_FALSE(win(20, 0, 5000).newBest) << "the same record";
    EXPECT_EQ(storedBest(prefs(), 0, alike), 30);
    EXPECT_EQ(prefs().getInt(game::bestKey(0, 123456)), 30);
    EXPECT_EQ(game::starsKey(0, alike - 1), "Stars_0_40");
    EXPECT_EQ(game::starsKey(2, 2147483647), fmt::format("Stars_2_{}", alike));
}

}  // namespace
}  // namespace tb
