// Scheduled calls and delayed tasks: counted in scaled game time, frozen at
// time scale 0, owned by their component, ended by a scene load.
#include "platform/engine/script.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

// The tests step game time in frames of 0.1 s and read what a Waiter wrote to its events list,
// which records what ran, in what order and, for some entries, when. Calls and tasks are started
// by name through invoke() and startTask(). The scene holds W, which a load replaces, and Keeper,
// which survives it. SetUp() runs one frame, so each test begins at game time 0.1.
class Waiter : public Script {
public:
    static const char* className() { return "Waiter"; }
    static void describe(ScriptClass<Waiter>& c) {
        c.field("survive", &Waiter::survive)
            .method<&Waiter::Ring>("Ring")
            .method<&Waiter::Tick>("Tick")
            .task<&Waiter::Sleep>("Sleep")
            .task<&Waiter::SleepFor>("SleepFor");
    }
    // Read just once, in awake(), so the scene text's value must be in place before that runs.
    bool survive = false;
    std::vector<std::string> events;

    void awake() override {
        if (survive) gameObject().keepAcrossLoads();
    }
    // Two decimals hide the rounding error that builds up when 0.1 is added frame after frame.
    void Ring() { events.push_back(fmt::format("ring@{:.2f}", gameTime())); }
    void Tick() { events.push_back("tick"); }
    Task Sleep() {
        // Logged ahead of the wait, so a test can tell a task that has begun from one that has
        // woken.
        events.push_back("sleep");
        co_await waitSeconds(1.0f);
        events.push_back(fmt::format("woke@{:.2f}", gameTime()));
    }
    Task SleepFor(int tenths) {
        co_await waitSeconds(static_cast<float>(tenths) / 10.0f);
        events.push_back(fmt::format("woke{}", tenths));
    }
};

const char* kScene = R"(
[[object]]
name = "W"
components = [{ type = "Waiter" }]
[[object]]
name = "Keeper"
components = [{ type = "Waiter", survive = true }]
)";

class WaitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.loadText(kScene);
        engine.frames(1, 0.1f);
    }
    Waiter& w(const char* path = "W") { return *engine.at(path).getComponent<Waiter>(); }
    test::TestEngine engine{{false}, [](ScriptRegistry& r) { r.add<Waiter>(); }};
};

TEST_F(WaitsTest, TimeScaleZeroFreezesCallsAndTasksWhichResumeWithTheirRemainingTime) {
    w().invoke("Ring", 1.0f);  // due at 1.1
    w().startTask("Sleep");    // began at 0.1, due at 1.1
    engine.frames(5, 0.1f);    // game time 0.6
    engine->clock().setTimeScale(0.0f);
    engine.frames(100, 0.1f);  // ten real seconds, no game time
    EXPECT_EQ(w().events, (std::vector<std::string>{"sleep"}));
    engine->clock().setTimeScale(1.0f);
    engine.frames(4, 0.1f);  // 1.0
    // The one event is "sleep". Had the ten paused seconds counted, both waits would be long over
    // by now.
    EXPECT_EQ(w().events.size(), 1u);
    engine.frames(1, 0.1f);  // 1.1: both due this frame, in the order made
    EXPECT_EQ(w().events, (std::vector<std::string>{"sleep", "ring@1.10", "woke@1.10"}));
}

TEST_F(WaitsTest, TwoTasksOfOneComponentBothRunAndATaskNeverResumesInTheFrameItBegan) {
    // The longer task starts first, so the order of the events shows due time and not starting
    // order. The zero wait is due at once yet leaves no event until the next frame; the other is
    // due at 0.4, and the last frames reach 0.5.
    w().startTask("SleepFor", 3);
    w().startTask("SleepFor", 0);
    EXPECT_TRUE(w().events.empty());
    engine.frames(1, 0.1f);
    EXPECT_EQ(w().events, (std::vector<std::string>{"woke0"}));
    engine.frames(3, 0.1f);
    EXPECT_EQ(w().events, (std::vector<std::string>{"woke0", "woke3"}));
}

TEST_F(WaitsTest, RepeatingCallsKeepTheirPeriodUntilCancelled) {
    w().invokeRepeating("Tick", 0.2f, 0.5f);
    engine.seconds(1.3f, 0.1f);  // due at 0.3, 0.8, 1.3
    EXPECT_EQ(w().events.size(), 3u);
    EXPECT_TRUE(w().isInvoking("Tick"));
    w().cancelInvoke("Tick");
    // Left running, the call would have come four more times in these two seconds, at 1.8, 2.3,
    // 2.8 and 3.3.
    engine.seconds(2.0f, 0.1f);
    EXPECT_EQ(w().events.size(), 3u);
}

TEST_F(WaitsTest, HidingOrDisablingStopsNoWaitButASceneLoadEndsThoseOfTheOldScene) {
    w().invoke("Ring", 0.5f);
    w("Keeper").invoke("Ring", 0.5f);
    w("Keeper").startTask("SleepFor", 5);
    w().gameObject().setActive(false);
    engine.frames(6, 0.1f);
    EXPECT_EQ(w().events.size(), 1u) << "a hidden object's scheduled call still runs";

    w().gameObject().setActive(true);
    w().invoke("Ring", 0.5f);
    w().startTask("Sleep");
    w("Keeper").invoke("Tick", 0.5f);
    engine.loadText(kScene);  // replaces W; Keeper survives with its waits
    // Two seconds outlast both of the old W's waits, 0.5 and 1.0, so an empty list means they
    // ended and are not merely late.
    engine.frames(20, 0.1f);
    EXPECT_TRUE(w().events.empty()) << "the new W has nothing pending";
    auto& kept = w("Keeper").events;
    // A freshly made Keeper would have no events. The tick was still pending at the load, while
    // woke5 came before it; one of each shows that the load neither lost nor repeated them.
    EXPECT_EQ(std::count(kept.begin(), kept.end(), "tick"), 1);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), "woke5"), 1);
}

TEST_F(WaitsTest, AnUnknownMethodNameIsALoggedErrorNotACrash) {
    w().invoke("Rnig", 0.0f);
    w().startTask("Nap");
    engine.frames(2);
    EXPECT_TRUE(engine.loggedContaining("Waiter has no method named \"Rnig\""));
    EXPECT_TRUE(engine.loggedContaining("Waiter has no delayed task named \"Nap\""));
}

}  // namespace
}  // namespace tb
