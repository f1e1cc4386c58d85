// Level setup: the level table, the draws out of the swimmer pool, the final
// configuration, and a setup that stops where the scene lacks what it needs.
#include "level/GameManager.h"
#include "level/time_time.h"
#include "play_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <ostream>

namespace tb {
namespace {

using game::GameManager;

// Where the swimmers stand after the setup: those still under the pool, split by whether they are
// shown, and those moved out to the scene's root.
struct Placed {
    int shownInPool = 0, hiddenInPool = 0, inPool = 0;
    std::set<std::string> detached;  // swimmers now at the top level, all shown
};

Placed placed(test::TestEngine& engine) {
    Placed p;
    GameObject& pool = engine.at("Pool");
    p.inPool = pool.childCount();
    for (int k = 0; k < pool.childCount(); ++k) (pool.child(k).activeSelf() ? p.shownInPool : p.hiddenInPool)++;
    // A drawn swimmer loses its parent, so it is looked for among the roots. Swimmers are told
    // from other roots by an S followed by a digit, as in "S12".
    for (ObjectId id : engine.world().roots()) {
        GameObject* o = engine.world().object(id);
        // isdigit is undefined for negative values, which a plain char can hold, hence the cast.
        if (o && o->name().size() > 1 && o->name()[0] == 'S' &&
            std::isdigit(static_cast<unsigned char>(o->name()[1]))) {
            EXPECT_TRUE(o->activeSelf()) << o->name();
            p.detached.insert(o->name());
        }
    }
    return p;
}

struct LevelCase {
    int level;
    int detached;  // drawn swimmers; -1: every swimmer shown in place
    int target;
    int seconds;
    bool finalConfiguration;
};
// Failures name the case rather than dump its bytes.
inline void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }

class LevelTable : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelTable, ShowsTheLevelsSwimmersAndSetsItsTargetAndTime) {
    const LevelCase& c = GetParam();
    test::PlayEngine play;
    play.load({}, c.level);
    play->frames(1);
    const Placed p = placed(*play);
    // Levels without draws show the whole pool of 30 in place. The others take their swimmers out,
    // so level 7 with 24 draws leaves 6 behind, all hidden.
    if (c.detached < 0) {
        EXPECT_EQ(p.detached.size(), 0u);
        EXPECT_EQ(p.shownInPool, 30);
    } else {
        EXPECT_EQ(static_cast<int>(p.detached.size()), c.detached) << "distinct swimmers, each drawn once";
        EXPECT_EQ(p.inPool, 30 - c.detached);
        EXPECT_EQ(p.shownInPool, 0) << "the others stay in the pool, hidden";
    }
    auto& manager = play->at("Canvas").component<GameManager>();
    EXPECT_EQ(manager.missionCount, c.target);
    // The counter starts at the target, so the current count, the total and the swimmer counter
    // all show the same number at first.
    EXPECT_EQ(GameManager::currentCounter, c.target);
    EXPECT_FLOAT_EQ(play->at("Canvas/C2/Timer").component<game::time_time>().total_time, static_cast<float>(c.seconds));
    const std::string count = std::to_string(c.target);
    EXPECT_EQ(play.text("Canvas/C1/Current"), count);
    EXPECT_EQ(play.text("Canvas/C1/Total"), count);
    EXPECT_EQ(play.text("Counter Swimmer"), count);
    EXPECT_EQ(play.active("Canvas/C4"), !c.finalConfiguration) << "the skip dialog";
    EXPECT_EQ(play.active("Canvas/C14/Hint"), !c.finalConfiguration);
}

// Level 19 still has its own row, while 0, 20, 25 and -1 all end in the same final configuration
// with target 35 and 270 seconds.
INSTANTIATE_TEST_SUITE_P(Levels, LevelTable,
                         ::testing::Values(LevelCase{1, 5, 2, 70, false}, LevelCase{2, 8, 3, 75, false},
                                           LevelCase{7, 24, 12, 210, false}, LevelCase{8, -1, 14, 205, false},
                                           LevelCase{17, -1, 28, 255, false}, LevelCase{19, -1, 33, 250, false},
                                           LevelCase{0, -1, 35, 270, true}, LevelCase{20, -1, 35, 270, true},
                                           LevelCase{25, -1, 35, 270, true}, LevelCase{-1, -1, 35, 270, true}),
                         [](const auto& testCase) {
                             // Test names may not contain a minus sign, so -1 becomes "Minus1".
                             const int l = testCase.param.level;
                             return l < 0 ? std::string("Minus") + std::to_string(-l) : "Level" + std::to_string(l);
                         });

// Level 1's first draw has the bound 2: it is always one of the pool's
// first two swimmers, whatever the seed.
TEST(LevelSetup, LevelOnesFirstSwimmerIsOneOfThePoolsFirstTwo) {
    std::set<std::string> firsts;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        test::PlayEngine play(seed);
        play.load({}, 1);
        GameObject& s0 = play->at("Pool/S0");  // resolved before the start moves anything
        GameObject& s1 = play->at("Pool/S1");
        play->frames(1);
        // A swimmer without a parent has been drawn. Level 1 draws five, so a later draw can take
        // the other of the two as well; S0 is recorded then, and S1 stands for a seed that left S0
        // in the pool.
        const bool first = s0.parent() == nullptr, second = s1.parent() == nullptr;
        ASSERT_TRUE(first || second) << "seed " << seed;
        firsts.insert(first ? "S0" : "S1");
    }
    EXPECT_EQ(firsts.size(), 2u) << "both are drawn for some seed";
}

// The failed draw ends the whole start, not just the drawing. The target, the total's text and the
// time limit are set after it, so they keep the values they had: 0, "total" and 999.
TEST(LevelSetup, ADrawBeyondThePoolStopsTheSetupAtThatStep) {
    test::PlayEngine play;
    play.load({3}, 2);  // three swimmers, eight draws
    play->frames(1);
    EXPECT_TRUE(play->loggedContaining("(GameManager): start stopped"));
    // How many swimmers got out before the stop depends on the draws, so only the upper bound is
    // checked.
    EXPECT_LE(placed(*play).detached.size(), 3u);
    EXPECT_EQ(play->at("Canvas").component<GameManager>().missionCount, 0) << "the later steps did not run";
    EXPECT_EQ(play.text("Canvas/C1/Total"), "total");
    EXPECT_FLOAT_EQ(play->at("Canvas/C2/Timer").component<game::time_time>().total_time, 999.0f);
}

TEST(LevelSetup, TheHelpSequenceIsScheduledOnlyAtTheFirstStartEver) {
    test::PlayEngine play;
    play.load({}, 8);
    // The first popup is due between 0.7 and 0.8 seconds, so it is checked on both sides of that
    // moment.
    play->seconds(0.7f);
    EXPECT_FALSE(play.active("Popup0"));
    play->seconds(0.1f);
    EXPECT_TRUE(play.active("Popup0"));
    EXPECT_EQ(play->engine().prefs().getInt("isStoryPlayed"), 1);
    play->seconds(2.0f);  // the scheduled OnPauseButtonClicked
    EXPECT_FALSE(play.active("Popup0"));
    EXPECT_TRUE(play.active("Popup1"));

    // The same engine keeps its preferences, so this load finds "isStoryPlayed" at 1. The 3
    // seconds played exceed the 2.8 in which the first run had shown both popups.
    play.load({}, 8);  // the same installation again
    play->seconds(3.0f);
    EXPECT_FALSE(play.active("Popup0"));
    EXPECT_FALSE(play.active("Popup1"));
}

}  // namespace
}  // namespace tb
