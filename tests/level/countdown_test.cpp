// The level clock: the minutes-and-seconds text, the loss and its delayed
// load, the clock keys, and pausing.
#include "level/time_time.h"
#include "platform/ads/ad_networks.h"
#include "platform/ui/text.h"
#include "play_fixture.h"

#include <gtest/gtest.h>
#include <ostream>

namespace tb {
namespace {

using game::time_time;

// leave() adds this step to the goal and then plays a frame of the same length, so the two must
// stay equal.
constexpr float kFrame = 0.02f;

class CountdownTest : public ::testing::Test {
protected:
    void SetUp() override {
        play.load({0}, 8);  // an empty pool: only the HUD matters here
        // Plays the first frame here, so the level setup has run before a test moves goal_time.
        play->frames(1, kFrame);
    }
    time_time& timer() { return play->at("Canvas/C2/Timer").component<time_time>(); }
    // Makes the next frame see `left` seconds left.
    void leave(float left) {
        // goal_time is a point on the engine's clock, not a duration. The frame played next moves
        // the clock on by kFrame, so that is added in advance: at 10.00, leave(60.5) sets 70.52,
        // and the frame at 10.02 sees 60.5 left.
        timer().goal_time = static_cast<float>(play->engine().clock().time()) + kFrame + left;
        play->frames(1, kFrame);
    }
    int pref(const char* key) { return play->engine().prefs().getInt(key); }
    test::PlayEngine play;
};

struct ClockCase {
    float left;
    const char* text;
    bool lost;
};
// Failures name the case rather than dump its bytes.
inline void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.left << " s left"; }

class ClockText : public CountdownTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockText, ShowsWholeMinutesAndSecondsWithoutLeadingZeros) {
    leave(GetParam().left);
    EXPECT_EQ(play.text("Canvas/C2/Timer"), GetParam().text);
    EXPECT_EQ(timer().i, GetParam().lost ? 1 : 0);
    EXPECT_EQ(play.active("Canvas/C6"), GetParam().lost);
    EXPECT_EQ(timer().waqt->enabled(), !GetParam().lost);
    EXPECT_EQ(pref("cond"), GetParam().lost ? 3 : 0);
}

// Fractions are cut, not rounded: 60.5 gives 1 minute and 0 seconds. The loss follows the whole
// seconds, so 0.99 is lost while 1.01 is not, and -30.5 still has 0 minutes.
INSTANTIATE_TEST_SUITE_P(Countdown, ClockText,
                         ::testing::Values(ClockCase{125.0f, "2:5", false}, ClockCase{60.5f, "1:0", false},
                                           ClockCase{59.9f, "0:59", false}, ClockCase{1.01f, "0:1", false},
                                           ClockCase{0.99f, "0:0", true}, ClockCase{-30.5f, "0:-30", true}));

TEST_F(CountdownTest, TheLossStartsOnceAndLoadsTheResultSceneThreeAndAHalfSecondsLater) {
    leave(0.5f);
    // Half a second already counts as 0, so the frame inside leave() was the losing one and this
    // is its time.
    const double lostAt = play->engine().clock().time();
    EXPECT_EQ(play.text("Canvas/C6/Box/Result Text"), "Level Failed");
    EXPECT_EQ(pref("waqt"), 205) << "the level's limit, while \"cond\" is 3";
    // Spoils the text, so that finding it restored proves that the next frame wrote it again.
    play->at("Canvas/C6/Box/Result Text").component<Text>().text = "overwritten";
    play->frames(1, kFrame);
    EXPECT_EQ(play.text("Canvas/C6/Box/Result Text"), "Level Failed") << "repeated every frame";
    while (play->engine().clock().time() < lostAt + 3.45) play->frames(1, kFrame);
    EXPECT_EQ(play.scene(), "Level1");
    // "Condition" is not written at the loss: it is still 0 just before the load and reads 2 once
    // the result scene is in.
    EXPECT_EQ(pref("Condition"), 0);
    play->seconds(0.1f, kFrame);
    EXPECT_EQ(play.scene(), "GameOver");
    EXPECT_EQ(pref("Condition"), 2);
}

TEST_F(CountdownTest, AFullScreenAdHoldsTheClockUntilItCloses) {
    leave(69.5f);
    sdk::ShownAd card;
    card.network = "Test";
    card.kind = "interstitial";
    // Longer than the 2 seconds played under the card, so its time is not over when the text is
    // read.
    card.showSeconds = 5.0;
    play->engine().ads().screen().show(std::move(card));
    ASSERT_TRUE(play->engine().ads().screen().cardUp());
    play->seconds(2.0f, kFrame);
    EXPECT_EQ(play.text("Canvas/C2/Timer"), "1:9") << "under the card";
    play->engine().ads().closeShownAd();
    play->seconds(2.0f, kFrame);
    // Only the 2 seconds after the closing count: 69.5 becomes 67.5, which reads 1:7.
    EXPECT_EQ(play.text("Canvas/C2/Timer"), "1:7");
}

TEST_F(CountdownTest, PausingHoldsTheClockAndTheDelayedLoad) {
    leave(10.0f);
    play->engine().clock().setTimeScale(0.0f);
    play->seconds(30.0f, kFrame);
    EXPECT_EQ(play.text("Canvas/C2/Timer"), "0:10");
    play->engine().clock().setTimeScale(1.0f);
    // The time scale is back at 1 for this call, so its frame loses the level and starts the
    // delay; the pause then falls inside that delay and must hold it for longer than its 3.5
    // seconds.
    leave(0.2f);
    play->engine().clock().setTimeScale(0.0f);
    play->seconds(10.0f, kFrame);
    EXPECT_EQ(play.scene(), "Level1");
    play->engine().clock().setTimeScale(1.0f);
    play->seconds(3.6f, kFrame);
    EXPECT_EQ(play.scene(), "GameOver");
}

TEST(CountdownKeys, AfterTheFirstLossEveryLevelWritesItsLimitEachFrame) {
    test::PlayEngine play;
    // Stored before the load, as if an earlier level had been lost; this level itself has plenty
    // of time left. That is why the fixture, which loads in SetUp, is not used.
    play->engine().prefs().setInt("cond", 3);
    play.load({0}, 9);
    play->frames(1);
    EXPECT_EQ(play->engine().prefs().getInt("waqt"), 215);
    EXPECT_EQ(play->engine().prefs().getInt("cond"), 3);
}

}  // namespace
}  // namespace tb
