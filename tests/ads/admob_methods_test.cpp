// The second network's adapter over the stand-in network: banner edge and
// fall-through, interstitial reload, the shared video object, and every line
// its handlers write, with the manager's switch on and off.
#include "ads/AdmobMethods.h"
#include "ads_test_support.h"
#include "platform/ads/ad_networks.h"

#include <gtest/gtest.h>

#include <thread>

namespace tb::game::test {
namespace {

using N = eAdsNetwork;
using S = eGameStates;
using K = eAdsType;

// The last member is text put into the component's entry in the scene, hence its leading comma.
// The androidID in it is the unit id that the banner test reads back from the view.
Placement admob(std::string name, K kind, int priority, S state = S::MAINMENU) {
    return {std::move(name),
            N::ADMOB,
            state,
            kind,
            priority,
            "AdmobMethods",
            ", appID = \"app-test\", androidID = \"unit-test\""};
}

// Both delay bounds are 0.5, so a load answers after exactly half a second: tests wait 0.6 to be
// past it, and look straight after start() to see the state before it.
class AdmobMethodsTest : public ::testing::Test {
protected:
    tb::test::TestEngine engine{{}, registerTestPlacements};

    void SetUp() override {
        set("ads.second.delay_min", "0.5");
        set("ads.second.delay_max", "0.5");
        set("ads.second.fill_rate", "1");
        set("ads.second.pacing", "0");  // these tests count the reloads after each card
    }
    // A failed ASSERT returns from this helper alone; the calling test is marked failed but runs
    // on.
    void set(const std::string& key, const std::string& value) {
        ASSERT_TRUE(engine.settings().set(key, value, "test").ok());
    }
    // Settings a test changes, such as the fill rate, have to be set before this call. The one
    // frame at the end gives the adapters their ad objects while the first loads are still
    // pending.
    void start(const std::vector<Placement>& banners, const std::vector<Placement>& interstitials, bool logs = true,
               eBannerAdPosition edge = eBannerAdPosition::BOTTOM) {
        engine.loadText(managerScene(banners, interstitials, logs, edge));
        engine.frames(1);
    }
    // Dereferences without a check, so the name has to be that of an AdmobMethods placement in the
    // loaded scene.
    AdmobMethods& adapter(const std::string& name) { return *engine.at("Ads/" + name).getComponent<AdmobMethods>(); }
    // Counts whole lines that match exactly, full stop included, over the entire run.
    std::size_t count(const std::string& line) const {
        auto lines = engine.logLines();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }
};

// Pairs the edge set on the manager with the edge expected on the network's screen.
class AdmobBannerEdgeTest : public AdmobMethodsTest,
                            public ::testing::WithParamInterface<std::pair<eBannerAdPosition, sdk::BannerEdge>> {};

TEST_P(AdmobBannerEdgeTest, BannerTakesTheManagersEdgeAndShowsFromItsInitialisation) {
    start({admob("Ban", K::BANNER, 1)}, {}, true, GetParam().first);
    EXPECT_FALSE(engine->ads().screen().banner().has_value());  // not loaded yet
    engine.seconds(0.6f);
    ASSERT_TRUE(engine->ads().screen().banner().has_value());
    EXPECT_EQ(*engine->ads().screen().banner(), GetParam().second);
    EXPECT_EQ(count("HandleAdLoaded event received."), 1u);
    // No time passes between hiding and showing, so the banner that comes back is the one already
    // loaded, not a new load.
    AdsManager::HideBannerAd();
    EXPECT_FALSE(engine->ads().screen().banner().has_value());
    AdsManager::ShowBannerAd();
    EXPECT_TRUE(engine->ads().screen().banner().has_value());
}

INSTANTIATE_TEST_SUITE_P(Edges, AdmobBannerEdgeTest,
                         ::testing::Values(std::pair{eBannerAdPosition::BOTTOM, sdk::BannerEdge::Bottom},
                                           std::pair{eBannerAdPosition::TOP, sdk::BannerEdge::Top}));

TEST_F(AdmobMethodsTest, InitialisingABannerAgainDestroysTheFirst) {
    start({admob("Ban", K::BANNER, 1)}, {});
    // Keeps hold of the old view, so that it can still be asked about its end once the adapter has
    // a new one.
    auto first = adapter("Ban").bannerView;
    adapter("Ban").InitNetwork();
    EXPECT_TRUE(first->destroyed());
    EXPECT_NE(adapter("Ban").bannerView, first);
    EXPECT_EQ(adapter("Ban").bannerView->unitId(), "unit-test");
}

// A fill rate of 0 makes the load fail after its half second. The placement with priority 2 is
// then expected to be initialised once and to become the active banner.
TEST_F(AdmobMethodsTest, BannerFailureIsReportedOnTheMainThreadAndTheNextPlacementTakesOver) {
    set("ads.second.fill_rate", "0");
    start({admob("Ban", K::BANNER, 1), {"Next", N::CHARTBOOST, S::MAINMENU, K::BANNER, 2}}, {});
    engine.seconds(0.6f);
    EXPECT_TRUE(engine.logged("Vantalo >> AdMob >> Banner Failed to load: No fill"));
    EXPECT_TRUE(engine.logged("Vantalo >> BannerAdFailed of AdMob Banner Ad for State = Main Menu"));
    EXPECT_EQ(engine.at("Ads/Next").getComponent<CountingPlacement>()->inits, 1);
    EXPECT_EQ(AdsManager::activeBannerAd(), N::CHARTBOOST);
}

TEST_F(AdmobMethodsTest, ClosedInterstitialIsReplacedLoadedAndReportedReadyAgain) {
    start({}, {admob("Int", K::INTERSTITIAL, 1)});
    engine.seconds(0.6f);
    ASSERT_TRUE(adapter("Int").configuration.AdReady());
    auto shown = adapter("Int").interstitialAd;
    AdsManager::ShowGameStateAd(S::MAINMENU);
    EXPECT_TRUE(engine->ads().screen().cardUp());
    // Nothing here closes the card: it goes by itself within these 3.1 seconds, and its closing
    // starts the replacement's load.
    engine.seconds(3.1f);
    EXPECT_TRUE(engine.logged("Vantalo >> AdMob >> InterstitialAdClosed event received."));
    EXPECT_TRUE(shown->destroyed());
    EXPECT_NE(adapter("Int").interstitialAd, shown);
    engine.seconds(0.6f);
    EXPECT_TRUE(adapter("Int").configuration.AdReady());
    // One line for the first load and one for the replacement's.
    EXPECT_EQ(count("Vantalo >> AdMob >> InterstitialAdLoaded event received."), 2u);
}

TEST_F(AdmobMethodsTest, TwoVideoPlacementsShareTheOneVideoObjectAndBothHearEachEvent) {
    start({}, {admob("V1", K::VIDEO, 1), admob("V2", K::VIDEO, 2)});
    EXPECT_EQ(adapter("V1").rewardBasedVideo, adapter("V2").rewardBasedVideo);
    engine.seconds(0.6f);
    // Two loads into the one object, each heard by both adapters.
    EXPECT_EQ(count("HandleRewardBasedVideoLoaded event received."), 4u);
    // Hearing a load does not make a placement ready: V2 heard both as well, yet V1 alone is
    // marked.
    EXPECT_TRUE(adapter("V1").configuration.AdReady());
    EXPECT_FALSE(adapter("V2").configuration.AdReady());
}

TEST_F(AdmobMethodsTest, HandlersRunOnTheNetworksOwnThread) {
    start({}, {admob("Int", K::INTERSTITIAL, 1)});
    // A default id stands for no thread, so the first check below proves that the listener ran at
    // all and the second that it ran elsewhere.
    std::thread::id heardOn;
    // Added while the load is still pending; after the half second it would miss the event.
    adapter("Int").interstitialAd->OnAdLoaded.add([&] { heardOn = std::this_thread::get_id(); });
    engine.seconds(0.6f);
    EXPECT_NE(heardOn, std::thread::id{});
    EXPECT_NE(heardOn, std::this_thread::get_id());
}

class AdmobLinesTest : public AdmobMethodsTest, public ::testing::WithParamInterface<bool> {};

// Raises the events by hand on the test's own thread and compares the complete log that follows,
// so an extra, missing or reordered line fails.
TEST_P(AdmobLinesTest, EveryHandlerLineByteForByteAndOnlyDirectOnesWithTheSwitchOff) {
    const bool logs = GetParam();
    start({admob("Ban", K::BANNER, 1)}, {admob("Int", K::INTERSTITIAL, 1), admob("Vid", K::VIDEO, 2)}, logs);
    // Leaves the start-up lines out of the comparison.
    const std::size_t mark = engine.logLines().size();
    const sdk::AdFailedToLoadEventArgs failed{"Internal error"};
    sdk::BannerView& b = *adapter("Ban").bannerView;
    b.OnAdLoaded.raise();
    b.OnAdFailedToLoad.raise(failed);
    b.OnAdOpening.raise();
    // Has no line in the expected list: closing a banner is heard silently, unlike closing an
    // interstitial or a video.
    b.OnAdClosed.raise();
    b.OnAdLeavingApplication.raise();
    sdk::InterstitialAd& i = *adapter("Int").interstitialAd;
    i.OnAdLoaded.raise();
    i.OnAdFailedToLoad.raise(failed);
    i.OnAdOpening.raise();
    i.OnAdClosed.raise();
    i.OnAdLeavingApplication.raise();
    sdk::RewardBasedVideoAd& v = *adapter("Vid").rewardBasedVideo;
    v.OnAdLoaded.raise();
    v.OnAdFailedToLoad.raise(failed);
    v.OnAdOpening.raise();
    v.OnAdStarted.raise();
    v.OnAdRewarded.raise(sdk::Reward{"gems", 2.5});
    v.OnAdClosed.raise();
    v.OnAdLeavingApplication.raise();
    engine.frames(1);  // the handed-over effects
    // Nineteen lines with the switch on: 4 for the banner, 5 for the interstitial, 7 for the video
    // and 3 reports from the following frame. The interstitial and the video each raise one loaded
    // event, and both ready reports name the interstitial.
    std::vector<std::string> expected = {
        "HandleAdLoaded event received.",
        "Vantalo >> AdMob >> Banner Failed to load: Internal error",
        "HandleAdOpened event received",
        "Vantalo >> AdMob >> BannerAdLeftApplication event received.",
        "Vantalo >> AdMob >> InterstitialAdLoaded event received.",
        "Vantalo >> AdMob >> Interstitial Failed to load: Internal error",
        "Vantalo >> AdMob >> InterstitialAdOpened event received.",
        "Vantalo >> AdMob >> InterstitialAdClosed event received.",
        "Vantalo >> AdMob >> InterstitialAdLeftApplication event received.",
        "HandleRewardBasedVideoLoaded event received.",
        "HandleRewardBasedVideoFailedToLoad event received with message: Internal error",
        "HandleRewardBasedVideoOpened event received",
        "HandleRewardBasedVideoStarted event received",
        "HandleRewardBasedVideoRewarded event received for 2.5 gems",
        "HandleRewardBasedVideoClosed event received",
        "HandleRewardBasedVideoLeftApplication event received",
        // then, on the main thread: the banner report and the ready reports
        "Vantalo >> BannerAdFailed of AdMob Banner Ad for State = Main Menu",
        "Vantalo >> InterstitialAdReady of AdMob Interstitial Ad for State = Main Menu",
        "Vantalo >> InterstitialAdReady of AdMob Interstitial Ad for State = Main Menu",
    };
    // Searching backwards from position 0 can match at the very start only, which makes this a
    // prefix test. It removes 10 of the 19 lines and keeps the 9 that begin with "Handle", since
    // those are written whatever the switch says.
    if (!logs) std::erase_if(expected, [](const std::string& l) { return l.rfind("Vantalo >> ", 0) == 0; });
    EXPECT_EQ(linesFrom(engine, mark), expected);
}

INSTANTIATE_TEST_SUITE_P(Switch, AdmobLinesTest, ::testing::Bool());

TEST_F(AdmobMethodsTest, EventsForADestroyedAdapterAreDropped) {
    start({}, {admob("Int", K::INTERSTITIAL, 1)});
    // Held past the adapter's end, so that events can still be raised on the ad object afterwards.
    auto interstitial = adapter("Int").interstitialAd;
    engine.world().destroy(engine.at("Ads/Int"));
    // Destruction takes effect at the end of a frame, so this one has to run before the adapter is
    // gone.
    engine.frames(1);
    EXPECT_TRUE(interstitial->destroyed());
    const std::size_t mark = engine.logLines().size();
    interstitial->OnAdLoaded.raise();
    // Gives work handed to the main thread time to run, so a late effect would show up in the log
    // too.
    engine.frames(2);
    EXPECT_TRUE(linesFrom(engine, mark).empty());
}

}  // namespace
}  // namespace tb::game::test
