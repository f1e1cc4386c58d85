// Eating: what a bite does to the swimmer and the predator, the count, the
// scheduled hides, and the win sequence with its timing.
#include "level/GameManager.h"
#include "level/Prey.h"
#include "level/SharkMouth.h"
#include "level/time_time.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/prefs_store.h"
#include "play_fixture.h"

#include <gtest/gtest.h>
#include <ostream>

namespace tb {
namespace {

using game::SharkMouth;

constexpr float kStep = 0.02f;  // one physics step a frame

class BiteTest : public ::testing::Test {
protected:
    void SetUp() override {
        play.load({4, true, true}, 8);  // four edible swimmers, all shown in place
        play->frames(1, kStep);
    }
    SharkMouth& mouth() { return play->at("Shark/Mouth").component<SharkMouth>(); }
    // Puts the swimmer into the mouth; the next physics step eats it.
    // Returns the game time of that step.
    double bite(GameObject& swimmer) {
        swimmer.setPosition(play->at("Shark/Mouth").position());
        play->frames(1, kStep);
        return play->engine().clock().time();
    }
    void until(double time) {
        while (play->engine().clock().time() + kStep / 2 < time) play->frames(1, kStep);
    }
    test::PlayEngine play;
};

TEST_F(BiteTest, ABiteTagsHidesAndStopsTheSwimmerAndMovesItIntoTheMouth) {
    GameObject& s = play->at("Pool/S0");
    ASSERT_EQ(s.tag(), "Prey Man");
    const int before = mouth().current;
    bite(s);
    EXPECT_EQ(s.tag(), "Null");
    EXPECT_EQ(s.parent(), &play->at("Shark/Mouth/Anchor"));
    EXPECT_EQ(s.localPosition(), glm::vec3(0.0f));
    EXPECT_FALSE(s.child(1).activeSelf());
    EXPECT_FALSE(s.child(2).activeSelf());
    EXPECT_FALSE(s.child(3).activeSelf()) << "the second-to-last child";
    EXPECT_TRUE(s.child(4).activeSelf()) << "the last child";
    EXPECT_TRUE(s.child(0).activeSelf());
    EXPECT_FALSE(s.component<Rigidbody>().useGravity);
    EXPECT_FALSE(s.component<Collider>().enabled());
    EXPECT_FALSE(s.component<game::Prey>().enabled());
    EXPECT_FALSE(s.component<Animator>().enabled());
    EXPECT_EQ(play->at("Shark/Mouth").component<AudioSource>().lastPlayed(), "man scream");
    EXPECT_EQ(play->at("Shark").component<Animator>().currentStateName(), "Attack Biteing");
    EXPECT_EQ(mouth().current, before - 1);
    EXPECT_EQ(play.text("Canvas/C1/Current"), std::to_string(before - 1));

    bite(play->at("Pool/S1"));
    EXPECT_EQ(play->at("Shark/Mouth").component<AudioSource>().lastPlayed(), "woman scream");
}

TEST_F(BiteTest, OnlyTheTwoSwimmerTagsAreEatenAndNeverTwice) {
    GameObject& s = play->at("Pool/S0");
    bite(s);
    const int after = mouth().current;
    s.component<Collider>().setEnabled(true);  // back in the volume, tagged "Null"
    play->frames(2, kStep);
    GameObject& other = play->at("Pool/S2");
    other.setTag("Diver");
    bite(other);
    EXPECT_EQ(mouth().current, after);
    EXPECT_EQ(other.parent(), &play->at("Pool"));
    EXPECT_EQ(play->at("Shark/Mouth").component<AudioSource>().playCount(), 1);
}

// The first hide finds tempCol at the second swimmer; the first one hides
// itself 1.7 s after its own bite.
TEST_F(BiteTest, TwoBitesWithinTheHideDelayBothEndHidden) {
    GameObject& first = play->at("Pool/S0");
    GameObject& second = play->at("Pool/S1");
    const double t = bite(first);
    until(t + 0.5);
    bite(second);
    until(t + 1.3);
    EXPECT_FALSE(second.activeSelf());
    EXPECT_TRUE(first.activeSelf());
    until(t + 1.8);
    EXPECT_FALSE(first.activeSelf());
}

TEST_F(BiteTest, TheLastBiteWinsTheLevelOnItsTimeline) {
    mouth().current = 1;
    const double t = bite(play->at("Pool/S0"));
    EXPECT_EQ(play.text("Canvas/C1/Current"), "0");
    until(t + 1.65);
    EXPECT_FALSE(play.active("Canvas/C6"));
    until(t + 1.75);
    EXPECT_TRUE(play.active("Canvas/C6"));
    EXPECT_EQ(play.text("Canvas/C6/Box/Result Text"), "Level Complete");
    until(t + 3.65);
    EXPECT_EQ(play.scene(), "Level1");
    EXPECT_FALSE(play.active("Canvas/C16"));
    EXPECT_EQ(play->engine().prefs().getInt("Condition"), 0);
    until(t + 3.75);  // each of the two waits may end up to a frame late
    EXPECT_EQ(play->engine().prefs().getInt("Condition"), 1);
    EXPECT_EQ(play.scene(), "GameOver");
}

TEST_F(BiteTest, BitesAfterZeroKeepTheTextAtZeroAndTheFirstLoadEndsTheRest) {
    mouth().current = 1;
    bite(play->at("Pool/S0"));
    bite(play->at("Pool/S1"));
    bite(play->at("Pool/S2"));
    EXPECT_EQ(mouth().current, -2);
    EXPECT_EQ(play.text("Canvas/C1/Current"), "0");
    play->seconds(3.8f, kStep);
    EXPECT_EQ(play.scene(), "GameOver");
    EXPECT_EQ(play->engine().prefs().getInt("Condition"), 1);
}

TEST_F(BiteTest, PausingHoldsTheWinSequence) {
    mouth().current = 1;
    const double t = bite(play->at("Pool/S0"));
    until(t + 1.0);
    play->engine().clock().setTimeScale(0.0f);
    play->seconds(10.0f, kStep);
    EXPECT_FALSE(play.active("Canvas/C6"));
    play->engine().clock().setTimeScale(1.0f);
    play->seconds(0.75f, kStep);
    EXPECT_TRUE(play.active("Canvas/C6"));
}

TEST_F(BiteTest, EachBiteAndTheWinningTimeAreHandedToTheResultCard) {
    const PrefsStore& prefs = play->engine().prefs();
    const int target = game::GameManager::currentCounter;
    EXPECT_EQ(prefs.getInt("LastLevel"), 8);
    EXPECT_EQ(prefs.getInt("LastTarget"), target);
    EXPECT_EQ(prefs.getInt("LastEaten"), 0);
    EXPECT_EQ(prefs.getInt("LastSecondsLeft"), -1);
    auto& timer = play->at("Canvas/C2/Timer").component<game::time_time>();
    timer.goal_time = static_cast<float>(play->engine().clock().time()) + 2 * kStep + 42.5f;
    mouth().current = 2;
    struct After {
        const char* swimmer;
        float clockBack;  // seconds taken off the countdown before the bite
        int eaten, secondsLeft;
    };
    // Bites after the winning one count no further and keep its time.
    for (After a :
         {After{"Pool/S0", 0, target - 1, -1}, After{"Pool/S1", 0, target, 42}, After{"Pool/S2", 5, target, 42}}) {
        timer.goal_time -= a.clockBack;
        bite(play->at(a.swimmer));
        EXPECT_EQ(prefs.getInt("LastEaten"), a.eaten) << a.swimmer;
        EXPECT_EQ(prefs.getInt("LastSecondsLeft"), a.secondsLeft) << a.swimmer;
    }
}

// The skip loads 3 s after its confirmation; a win whose load comes first
// stores its own outcome over the skip's.
TEST_F(BiteTest, AWinThatLoadsBeforeTheSkipStoresTheWin) {
    mouth().current = 1;
    const double t = bite(play->at("Pool/S0"));
    until(t + 1.0);
    auto& manager = play->at("Canvas").component<game::GameManager>();
    manager.SkipLevel();
    manager.SkipLevelYes();
    EXPECT_EQ(play->engine().prefs().getInt("Condition"), 3);
    until(t + 3.8);
    EXPECT_EQ(play.scene(), "GameOver");
    EXPECT_EQ(play->engine().prefs().getInt("Condition"), 1);
}

// The loss loads 3.5 s after the countdown reaches zero, the win 3.7 s after
// the last bite: a bite less than 0.2 s before zero loses the race.
struct RaceCase {
    const char* name;
    float biteBeforeZero;
    int condition;
};
// Failures name the case rather than dump its bytes.
inline void PrintTo(const RaceCase& c, std::ostream* os) { *os << c.name; }

class WinLossRace : public BiteTest, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(WinLossRace, TheEarlierLoadDecidesTheOutcome) {
    auto& timer = play->at("Canvas/C2/Timer").component<game::time_time>();
    const double zero = play->engine().clock().time() + 2.0;
    timer.goal_time = static_cast<float>(zero) + 1.0f;  // "less than one second left" from `zero` on
    mouth().current = 1;
    until(zero - GetParam().biteBeforeZero - kStep);
    bite(play->at("Pool/S0"));
    play->seconds(5.0f, kStep);
    EXPECT_EQ(play.scene(), "GameOver");
    EXPECT_EQ(play->engine().prefs().getInt("Condition"), GetParam().condition);
}

INSTANTIATE_TEST_SUITE_P(Race, WinLossRace,
                         ::testing::Values(RaceCase{"BiteWellBefore", 1.0f, 1}, RaceCase{"BiteJustBefore", 0.1f, 2}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace tb
