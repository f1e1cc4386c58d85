// The reward cooldown timers: ready after six hours, a countdown until then,
// their own keys per class, and a stored start that cannot be trusted.
#include "menus/DailyRewardVideo.h"
#include "menus/DailyRewardVideoss.h"
#include "platform/device/culture.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tb {
namespace {

// The order of the children counts: ready() takes child 0 as the countdown and child 1 as the
// colon. Both buttons start out not interactable, so an open one was opened by its timer.
const char* kTimers = R"toml(
[[object]]
name = "Reward"
components = [{ type = "Button", interactable = false }, { type = "DailyRewardVideo", textCollon = "@/Reward/Colon", text = "@/Reward/Count:Text" }]
[[object]]
parent = "Reward"
name = "Count"
components = [{ type = "Text" }]
[[object]]
parent = "Reward"
name = "Colon"
[[object]]
name = "Reward2"
components = [{ type = "Button", interactable = false }, { type = "DailyRewardVideoss", textCollon = "@/Reward2/Colon", text = "@/Reward2/Count:Text" }]
[[object]]
parent = "Reward2"
name = "Count"
components = [{ type = "Text" }]
[[object]]
parent = "Reward2"
name = "Colon"
)toml";

constexpr long long kMinute = 60, kHour = 3600, kDay = 86400;

// Runs each test once per culture, because the start of a cooldown is stored as text in the
// culture's own date format. The engine and its prefs last for the whole test, so a test can call
// start() repeatedly over changed prefs.
class RewardTimerTest : public ::testing::TestWithParam<const char*> {
protected:
    // The culture has to be set before a scene loads. A failed assertion here keeps the test body
    // from running at all.
    void SetUp() override { ASSERT_TRUE(engine.settings().set("culture", GetParam(), "test").ok()); }
    Culture culture() const { return *Culture::byName(GetParam()); }
    // A start time as the timers would have stored it, counted back from the device's local clock.
    // A negative argument gives a time in the future.
    std::string timeAgo(long long seconds) const {
        return culture().format(fromSeconds(toSeconds(deviceLocalNow()) - seconds));
    }
    PrefsStore& prefs() { return engine->prefs(); }
    // Prefs that a timer should find must be written before this call, since the first frame
    // already acts on them.
    void start() {
        engine.loadText(kTimers);
        engine.frames(1);
    }
    std::string shownText(const char* timer) { return engine.at(std::string(timer) + "/Count").component<Text>().text; }
    // Returns whether the button is open, and checks on the way that the countdown and colon agree
    // with it.
    bool ready(const char* timer) {
        GameObject& t = engine.at(timer);
        const bool open = t.component<Button>().interactable;
        EXPECT_EQ(open, !t.child(0).activeSelf()) << timer << ": the countdown hides once ready";
        // A ready timer's colon is both inactive and scaled to zero. Testing the two together lets
        // a colon that has merely blinked off during the cooldown pass as not ready.
        EXPECT_EQ(open, !t.child(1).activeSelf() && t.child(1).localScale() == glm::vec3(0.0f)) << timer << ": colon";
        return open;
    }
    test::TestEngine engine;
};

TEST_P(RewardTimerTest, FirstRunStartsTheCooldownNow) {
    start();
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(prefs().getInt("VideoPlayed", -1), 0);
    EXPECT_EQ(prefs().getInt("VideoPlayed1", -1), 0);
    ASSERT_TRUE(culture().parse(prefs().getString("timesaved")).has_value()) << prefs().getString("timesaved");
    ASSERT_TRUE(culture().parse(prefs().getString("timesaved1")).has_value());
    EXPECT_FALSE(ready("Reward"));
    EXPECT_FALSE(ready("Reward2"));
    // Hours and minutes left. The second timer counts from 24 59, though its button opens after
    // six hours like the first.
    EXPECT_EQ(shownText("Reward"), "5 59");
    EXPECT_EQ(shownText("Reward2"), "24 59");
    // The text stops at the tens of seconds, so a start that takes a few seconds still matches.
    EXPECT_TRUE(engine.loggedContaining("timepassed:00:00:0"));
    EXPECT_TRUE(engine.loggedContaining("timepassed1:00:00:0"));
    EXPECT_TRUE(engine.loggedContaining("Curren Time"));
    EXPECT_TRUE(engine.logged("Played 0"));
}

TEST_P(RewardTimerTest, ReadyFromSixHoursOn) {
    struct Case {
        long long ago;
        bool ready;
        const char* text;   // first timer's countdown
        const char* text2;  // second timer's
    };
    // At 5 h 59 min the first timer shows 5 - 5 and 59 - 59, "0 0", and the second 24 - 5, "19 0".
    // The last two cases pass a full day: 26 hours is one day and 2 hours, so a check of the hours
    // part alone would wrongly find 2 and keep the button shut.
    const Case cases[] = {
        {0, false, "5 59", "24 59"},
        {5 * kHour + 59 * kMinute, false, "0 0", "19 0"},
        {6 * kHour, true, nullptr, nullptr},
        {kDay + 2 * kHour, true, nullptr, nullptr},
        {kDay + 2 * kHour - 1, true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Any value but 0 would do: it shows whether the timer reset the count, which happens only
        // when it is ready.
        prefs().setInt("VideoPlayed", 3);
        prefs().setString("timesaved", timeAgo(c.ago));
        prefs().setString("timesaved1", timeAgo(c.ago));
        start();
        EXPECT_EQ(ready("Reward"), c.ready) << c.ago << " s ago";
        EXPECT_EQ(ready("Reward2"), c.ready) << c.ago << " s ago";
        // A ready timer hides its countdown, so those cases have no text to compare.
        if (c.text) {
            EXPECT_EQ(shownText("Reward"), c.text) << c.ago;
            EXPECT_EQ(shownText("Reward2"), c.text2) << c.ago;
        }
        EXPECT_EQ(prefs().getInt("VideoPlayed"), c.ready ? 0 : 3) << c.ago;
        EXPECT_TRUE(engine.logged("Played 3"));
        // The cases that are not ready stand first, so no ready case has logged this line before
        // them.
        EXPECT_EQ(engine.logged("Yo Nxt Day has come."), c.ready) << c.ago;
    }
}

TEST_P(RewardTimerTest, BothClassesKeepTheirOwnCooldowns) {
    // The extra five seconds keep the elapsed time just past the full hour, at 06:00:05, which the
    // log check below matches up to 06:00:09.
    prefs().setString("timesaved", timeAgo(6 * kHour + 5));
    prefs().setString("timesaved1", timeAgo(kHour + 5));
    start();
    EXPECT_TRUE(ready("Reward"));
    EXPECT_FALSE(ready("Reward2"));
    EXPECT_EQ(shownText("Reward2"), "23 59");
    EXPECT_TRUE(engine.loggedContaining("timepassed:06:00:0"));
    EXPECT_TRUE(engine.loggedContaining("timepassed1:01:00:0"));
}

TEST_P(RewardTimerTest, StartTimerAgainOnlyWhenPlayed) {
    // Old enough to show "0 0", so that a restarted countdown, "5 59", cannot be mistaken for it.
    const std::string old = timeAgo(5 * kHour + 59 * kMinute);
    prefs().setString("timesaved", old);
    start();
    auto& timer = engine.at("Reward").component<game::DailyRewardVideo>();
    timer.StartTimerAgain();
    engine.frames(1);
    EXPECT_EQ(prefs().getString("timesaved"), old) << "VideoPlayed 0 changes nothing";
    EXPECT_EQ(shownText("Reward"), "0 0");

    prefs().setInt("VideoPlayed", 1);
    timer.StartTimerAgain();
    EXPECT_NE(prefs().getString("timesaved"), old);
    // The countdown text is refreshed by the next frame, not by the call itself.
    engine.frames(1);
    EXPECT_EQ(shownText("Reward"), "5 59");
    EXPECT_FALSE(ready("Reward")) << "the button is left as it was";
}

TEST_P(RewardTimerTest, ColonBlinksEveryHalfSecondFirstHidden) {
    start();
    GameObject& colon = engine.at("Reward/Colon");
    // The colon switches at about 0.5 and 1.0 seconds. The looks at 0.4, 0.6 and 1.1 keep a tenth
    // of a second away from each switch, so frame rounding does not matter.
    engine.seconds(0.4f);
    EXPECT_TRUE(colon.activeSelf());
    engine.seconds(0.2f);
    EXPECT_FALSE(colon.activeSelf());
    engine.seconds(0.5f);
    EXPECT_TRUE(colon.activeSelf());
}

TEST_P(RewardTimerTest, UnreadableOrFutureStartBeginsTheCooldownNow) {
    const Culture other = std::string(GetParam()) == "de-DE" ? *Culture::byName("en-US") : *Culture::byName("de-DE");
    // Seven hours old, so the button would open if this text were accepted; a shut button shows
    // that it was turned down.
    const std::string foreign = other.format(fromSeconds(toSeconds(deviceLocalNow()) - 7 * kHour));
    // The last one reads without trouble but lies two hours ahead, and is refused for that alone.
    for (const std::string& stored : {foreign, std::string("not a time"), timeAgo(-2 * kHour)}) {
        prefs().setString("timesaved", stored);
        start();
        EXPECT_TRUE(engine.loggedContaining("the cooldown starts now")) << stored;
        EXPECT_NE(prefs().getString("timesaved"), stored);
        EXPECT_TRUE(culture().parse(prefs().getString("timesaved")).has_value());
        EXPECT_FALSE(ready("Reward")) << stored;
        EXPECT_EQ(shownText("Reward"), "5 59") << stored;
    }
}

TEST_P(RewardTimerTest, InstanceIsTheScenesFirstActiveTimer) {
    EXPECT_EQ(game::DailyRewardVideo::Instance(engine.world()), nullptr);
    start();
    game::DailyRewardVideo* first = &engine.at("Reward").component<game::DailyRewardVideo>();
    EXPECT_EQ(game::DailyRewardVideo::Instance(engine.world()), first);
    // Both classes hand out the DailyRewardVideo on Reward, even though Reward2 carries a
    // DailyRewardVideoss.
    EXPECT_EQ(game::DailyRewardVideoss::Instance(engine.world()), first);
}

// GoogleTest allows no hyphen in a test name, so the culture names are given without theirs.
INSTANTIATE_TEST_SUITE_P(Cultures, RewardTimerTest, ::testing::Values("en-US", "de-DE"),
                         [](const auto& testCase) { return std::string(testCase.param) == "en-US" ? "enUS" : "deDE"; });

// Each timer reads the culture every frame: a wrong name is said once, not each time.
TEST(RewardTimerCulture, AnUnknownCultureIsSaidOnce) {
    test::TestEngine engine;
    // The setting takes any name; that the culture is unknown comes out only when a timer asks for
    // it.
    ASSERT_TRUE(engine.settings().set("culture", "xx-YY", "test").ok());
    engine.loadText(kTimers);
    engine.frames(30);
    EXPECT_EQ(engine.linesContaining("unknown culture 'xx-YY'"), 1);
}

}  // namespace
}  // namespace tb
