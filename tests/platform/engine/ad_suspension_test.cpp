// A full-screen ad card suspends the game as losing focus does: no hook or
// wait runs and game time stands still, while real time and the main-thread
// queue go on, so the card still closes itself and its events arrive.
#include "platform/ads/ad_networks.h"
#include "platform/engine/script.h"
#include "platform/prefs/prefs_store.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <unistd.h>

namespace tb {
namespace {

namespace fs = std::filesystem;

// Puts up an ad card over a running scene and checks which parts of the engine stop and which go
// on. Ticker counts its updates and arms one 0.5 s wait in start, so its two counters show whether
// hooks and waits run. The fixture runs one frame before any card is shown, so the wait is already
// pending when the game is suspended. The test then looks at the engine twice, once with the card
// up and once after it has closed itself.
class Ticker : public Script {
public:
    static const char* className() { return "Ticker"; }
    static void describe(ScriptClass<Ticker>& c) { c.method<&Ticker::Ring>("Ring"); }
    int updates = 0;
    int rings = 0;
    void start() override { invoke("Ring", 0.5f); }
    void update() override { ++updates; }
    void Ring() { ++rings; }
};

class AdSuspension : public ::testing::Test {
protected:
    AdSuspension() {
        fs::create_directories(folder_);
        engine = std::make_unique<test::TestEngine>(options(), [](ScriptRegistry& r) { r.add<Ticker>(); });
        engine->loadText("[[object]]\nname = \"T\"\ncomponents = [{ type = \"Ticker\" }]\n");
        engine->frames(1);
    }
    ~AdSuspension() override { fs::remove_all(folder_); }
    test::EngineFixtureOptions options() {
        test::EngineFixtureOptions o;
        o.withGameScripts = false;
        // The store gets a file in the test's own folder, so the save on suspension has somewhere
        // to go and touches no other store.
        o.prefsPath = (folder_ / "prefs").string();
        return o;
    }
    // A card the stand-in network closes by itself after `seconds` (headless).
    void showCard(double seconds) {
        sdk::ShownAd card;
        card.network = "Test";
        card.kind = "interstitial";
        card.showSeconds = seconds;
        card.onClosed = [this](bool watched) { closedWatched = watched; };
        (*engine)->ads().screen().show(std::move(card));
        // A failed ASSERT leaves only this helper, so the test that called it would carry on.
        ASSERT_TRUE((*engine)->ads().screen().cardUp());
    }
    Ticker& ticker() { return engine->at("T").component<Ticker>(); }

    // The constructor creates this folder before it builds the engine, and the process id keeps
    // test processes running at the same time apart.
    const fs::path folder_ = fs::temp_directory_path() / ("tidebite-ad-suspension-" + std::to_string(::getpid()));
    std::unique_ptr<test::TestEngine> engine;
    // Empty until the card closes, which sets "not closed yet" apart from "closed without being
    // watched".
    std::optional<bool> closedWatched;
};

TEST_F(AdSuspension, ACardHoldsHooksWaitsAndGameTimeUntilItClosesItself) {
    Engine& e = engine->engine();
    // Makes the store dirty, without which the later check that it was saved would prove nothing.
    e.prefs().setInt("Level", 4);
    showCard(2.0);
    const double gameTime = e.clock().time(), realTime = e.clock().unscaledTime();
    const int updates = ticker().updates;
    int delivered = 0;
    e.mainQueue().post([&] { ++delivered; });
    engine->seconds(1.0f);

    EXPECT_TRUE(e.suspended());
    EXPECT_EQ(ticker().updates, updates);
    EXPECT_EQ(ticker().rings, 0) << "a 0.5 s wait stands still";
    EXPECT_EQ(e.clock().time(), gameTime);
    EXPECT_NEAR(e.clock().unscaledTime(), realTime + 1.0, 1e-3) << "the ad's clock runs";
    EXPECT_EQ(delivered, 1) << "the queue still delivers";
    EXPECT_FALSE(e.prefs().dirty()) << "saved on the way in, as on focus loss";

    // Together with the first second this makes 2.05 s of real time, just past the card's 2 s.
    engine->seconds(1.05f);
    EXPECT_EQ(closedWatched, std::optional<bool>(true)) << "the card closed itself after its show time";
    engine->frames(1);
    EXPECT_FALSE(e.suspended());
    EXPECT_GT(ticker().updates, updates);
    engine->seconds(0.5f);
    EXPECT_EQ(ticker().rings, 1) << "the wait goes on where it stood";
}

}  // namespace
}  // namespace tb
