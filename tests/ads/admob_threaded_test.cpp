// The second network calls its listeners from threads of its own while the
// main loop runs. Built in the thread-sanitizer preset and run there by CI
// (ctest -R Threaded): it must pass with no report.
#include "ads/AdmobMethods.h"
#include "ads_test_support.h"
#include "platform/ads/ad_networks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace tb::game::test {
namespace {

using S = eGameStates;
using K = eAdsType;

class AdmobThreaded : public ::testing::Test {
protected:
    tb::test::TestEngine engine{{}, registerTestPlacements};

    void SetUp() override {
        ASSERT_TRUE(engine.settings().set("ads.second.delay_min", "0.1", "test").ok());
        ASSERT_TRUE(engine.settings().set("ads.second.delay_max", "0.3", "test").ok());
        Placement p{"Int",
                    eAdsNetwork::ADMOB,
                    S::MAINMENU,
                    K::INTERSTITIAL,
                    1,
                    "AdmobMethods",
                    ", appID = \"app-test\", androidID = \"unit-test\""};
        engine.loadText(managerScene({}, {p}));
        engine.frames(1);
    }
    AdmobMethods* adapter() { return engine.at("Ads/Int").getComponent<AdmobMethods>(); }
    std::size_t count(const std::string& line) const {
        auto lines = engine.logLines();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }
};

TEST_F(AdmobThreaded, EventsFromAnotherThreadAllLandWhileTheMainLoopRuns) {
    constexpr int kEvents = 300;
    auto interstitial = adapter()->interstitialAd;
    std::atomic<bool> go{false};
    std::thread network([&] {
        while (!go) std::this_thread::yield();
        for (int i = 0; i < kEvents; ++i) {
            interstitial->OnAdLoaded.raise();
            interstitial->OnAdLeavingApplication.raise();
            if (i % 50 == 0) interstitial->OnAdClosed.raise();  // each asks the main thread for a new interstitial
        }
    });
    go = true;
    for (int frame = 0; frame < 200; ++frame) {
        engine.frames(1);
        if (frame % 7 == 0) AdsManager::ShowGameStateAd(S::MAINMENU);  // shows (a card) or logs "not ready"
        if (frame % 11 == 0) engine->ads().closeShownAd();
    }
    network.join();
    engine.seconds(4.0f);  // the last hand-overs, the reloads and their loads

    // Every event's line, and one ready report for each loaded event: the
    // thread's, the first load's and one load per reload.
    const std::size_t loaded = count("Vantalo >> AdMob >> InterstitialAdLoaded event received.");
    EXPECT_GE(loaded, static_cast<std::size_t>(kEvents) + 1);
    EXPECT_EQ(count("Vantalo >> AdMob >> InterstitialAdLeftApplication event received."),
              static_cast<std::size_t>(kEvents));
    EXPECT_EQ(count("Vantalo >> InterstitialAdReady of AdMob Interstitial Ad for State = Main Menu"), loaded);
}

TEST_F(AdmobThreaded, EventsForAnAdapterDestroyedMeanwhileAreDroppedSafely) {
    auto interstitial = adapter()->interstitialAd;
    std::atomic<bool> stop{false};
    std::atomic<int> raised{0};
    std::thread network([&] {
        while (!stop) {
            interstitial->OnAdLoaded.raise();
            interstitial->OnAdClosed.raise();
            ++raised;
        }
    });
    engine.frames(5);
    engine.world().destroy(engine.at("Ads/Int"));
    engine.frames(2);  // destroyed at the end of the first; hand-overs queued before it are dropped
    const std::size_t mark = engine.logLines().size();
    const int before = raised;
    while (raised < before + 200) {
        engine.frames(1);
        std::this_thread::yield();
    }
    stop = true;
    network.join();
    engine.frames(2);
    EXPECT_TRUE(linesFrom(engine, mark).empty());
}

}  // namespace
}  // namespace tb::game::test
