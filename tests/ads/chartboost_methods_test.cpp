// The first network's adapter over the stand-in network: where it caches
// and shows, what it reports, its 26 handlers and every line they write.
#include "ads/ChartboostMethods.h"
#include "ads_test_support.h"
#include "platform/ads/ad_networks.h"

#include <gtest/gtest.h>

namespace tb::game::test {
namespace {

using N = eAdsNetwork;
using S = eGameStates;
using K = eAdsType;
using sdk::Location;

// Each test gets a fresh fixture, hence its own engine, settings and log, so a setting changed in
// one test cannot leak into the next. The usual path is to set options, load a scene through
// start(), step time past the cache delay, then check the log, the adapter's ready flag and the
// network's own cache.
class ChartboostMethodsTest : public ::testing::Test {
protected:
    tb::test::TestEngine engine{{}, registerTestPlacements};

    // The minimum and maximum delay are equal, so an answer to a cache request arrives after 0.5 s
    // every time. That is why the tests step 0.6 s before looking for a cached ad. A test that
    // needs other values overrides them before it loads its scene.
    void SetUp() override {
        set("ads.first.delay_min", "0.5");
        set("ads.first.delay_max", "0.5");
        set("ads.first.fill_rate", "1");
        set("ads.first.pacing", "0");  // these tests count the reloads after each card
    }
    void set(const std::string& key, const std::string& value) {
        // A failed ASSERT in a helper returns from the helper only, so the calling test would
        // record the failure and still run on.
        ASSERT_TRUE(engine.settings().set(key, value, "test").ok());
    }
    // Loads the scene and runs a single frame, enough for the InitNetwork lines to be logged but
    // too short for a 0.5 s cache request to be answered.
    void start(const std::vector<Placement>& banners, const std::vector<Placement>& interstitials) {
        engine.loadText(managerScene(banners, interstitials));
        engine.frames(1);
    }
    // The network value here never reaches the scene text, because managerScene writes that field
    // for CountingPlacement alone.
    static Placement cb(std::string name, S state, K kind, int priority) {
        return {std::move(name), N::CHARTBOOST, state, kind, priority, "ChartboostMethods"};
    }
    // Placements are children of the root "Ads", hence the path. The component pointer is
    // dereferenced unchecked, so the name must belong to a ChartboostMethods placement in the
    // loaded scene.
    ChartboostMethods& adapter(const std::string& name) {
        return *engine.at("Ads/" + name).getComponent<ChartboostMethods>();
    }
    // Returned by reference, so events raised through it reach the handlers the adapters have
    // registered.
    sdk::Chartboost& network() { return engine->ads().chartboost(); }
};

TEST_F(ChartboostMethodsTest, CachesByPurposeReportsReadyAndCachesAgainAfterClose) {
    std::string scene =
        managerScene({}, {cb("Rev", S::MAINMENU, K::INTERSTITIAL, 1), cb("Promo", S::GAMEOVER, K::INTERSTITIAL, 2)});
    // managerScene writes adNetworkType = 0 for every placement, so the second one is patched in
    // the text. The search includes the state number to hit Promo and leave Rev alone. If the
    // generated wording changes, find returns npos and replace throws std::out_of_range.
    const std::string promo = "showThisAdAt = 3, adNetworkType = 0";
    scene.replace(scene.find(promo), promo.size(), "showThisAdAt = 3, adNetworkType = 1");
    engine.loadText(scene);
    engine.frames(1);
    EXPECT_TRUE(engine.logged("Vantalo >> Chartboost >> InitNetwork Interstitial"));
    engine.seconds(0.6f);
    // The same kind of ad lands in two places: type 0 caches at cb_rev_loop, and the patched type
    // 1 at cb_end_loop.
    EXPECT_TRUE(network().hasInterstitial(Location::fromName("cb_rev_loop")));
    EXPECT_TRUE(network().hasInterstitial(Location::fromName("cb_end_loop")));
    // Every adapter hears every cache and reports for its own state.
    EXPECT_TRUE(adapter("Rev").configuration.AdReady());
    EXPECT_TRUE(adapter("Promo").configuration.AdReady());

    AdsManager::ShowGameStateAd(S::GAMEOVER);
    EXPECT_TRUE(engine.logged("Vantalo >> Chartboost >> didDisplayInterstitial: cb_end_loop"));
    EXPECT_TRUE(engine->ads().screen().cardUp());
    engine.seconds(3.1f);  // headless: closes itself after the show time
    EXPECT_FALSE(engine->ads().screen().cardUp());
    EXPECT_TRUE(engine.logged("Vantalo >> Chartboost >> didCloseInterstitial: cb_end_loop"));
    // This depends on timing: the 3.1 s step has to pass the card's show time by less than the 0.5
    // s cache delay, otherwise the replacement would already have arrived and the flag would be
    // true again.
    EXPECT_FALSE(adapter("Promo").configuration.AdReady());
    engine.seconds(0.6f);  // the close cached a new one at the placement's location
    EXPECT_TRUE(adapter("Promo").configuration.AdReady());
}

TEST_F(ChartboostMethodsTest, VideoUsesTheMainMenuLocationAndCachesInsteadOfShowingWhenNoneIsThere) {
    start({}, {cb("Video", S::MAINMENU, K::VIDEO, 1)});
    EXPECT_TRUE(engine.logged("Vantalo >> Chartboost >> InitNetwork Video"));
    // ShowAd is called directly on the adapter, without the manager, to reach the case where no
    // video is cached.
    adapter("Video").ShowAd();  // nothing cached yet: asks for one
    EXPECT_FALSE(engine->ads().screen().cardUp());
    engine.seconds(0.6f);
    EXPECT_TRUE(engine.logged("Vantalo >> Chartboost >> didCacheRewardedVideo: Main Menu"));
    AdsManager::ShowGameStateAd(S::MAINMENU);
    engine.seconds(3.1f);
    EXPECT_TRUE(engine.logged("Vantalo >> Chartboost >> didCompleteRewardedVideo: reward 10 at location Main Menu"));
    EXPECT_TRUE(engine.logged("Vantalo >> Chartboost >> didCloseRewardedVideo: Main Menu"));
}

// The setting has to be off before start(), since loading the scene is what runs InitNetwork. The
// 2 s waits are four times the cache delay, so a request made by mistake would have been answered
// by the time of the checks.
TEST_F(ChartboostMethodsTest, NotInitialisedCachesNothingAndACloseDoesNotCacheAgain) {
    set("ads.first.initialized", "false");
    start({}, {cb("Int", S::MAINMENU, K::INTERSTITIAL, 1)});
    engine.seconds(2.0f);
    EXPECT_FALSE(adapter("Int").configuration.AdReady());
    EXPECT_FALSE(network().hasInterstitial(Location::fromName("cb_rev_loop")));
    // No card was ever shown, so the close event is raised by hand to run the handler that would
    // otherwise request a new ad.
    network().events.didCloseInterstitial.raise(Location::fromName("cb_rev_loop"));
    engine.seconds(2.0f);
    EXPECT_FALSE(network().hasInterstitial(Location::fromName("cb_rev_loop")));
}

TEST_F(ChartboostMethodsTest, FailedCacheIsOnlyLoggedWithTheErrorName) {
    set("ads.first.fill_rate", "0");
    // With a fill rate of 0 the request is still made and answered after the delay, but as a
    // failure, which leaves the placement not ready.
    start({}, {cb("Int", S::MAINMENU, K::INTERSTITIAL, 1)});
    engine.seconds(0.6f);
    EXPECT_TRUE(
        engine.logged("Vantalo >> Chartboost >> didFailToLoadInterstitial: NO_AD_FOUND at location cb_rev_loop"));
    EXPECT_FALSE(adapter("Int").configuration.AdReady());
}

TEST_F(ChartboostMethodsTest, BannerPlacementOnlyWritesLinesButStillReportsCaches) {
    // Just one of the two placements requests an ad, so a single cache event is behind both ready
    // lines counted below.
    start({cb("Ban", S::MAINMENU, K::BANNER, 1)}, {cb("Int", S::MAINMENU, K::INTERSTITIAL, 1)});
    AdsManager::ShowBannerAd();
    adapter("Ban").HideAd();
    for (const char* line : {"Vantalo >> Chartboost >> InitNetwork Banner", "Vantalo >> Chartboost >> ShowAd Banner",
                             "Vantalo >> Chartboost >> HideAd Banner"})
        EXPECT_TRUE(engine.logged(line)) << line;
    engine.seconds(0.6f);
    auto lines = engine.logLines();
    // Two adapters hear the cache: two reports, both marking the interstitial.
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "Vantalo >> InterstitialAdReady of Chartboost Interstitial Ad for State = Main Menu"),
              2);
    EXPECT_FALSE(engine->ads().screen().cardUp());
}

// The exact count relies on the scene holding a single adapter. Enabling it again must give 26 and
// not 52, which shows that disabling removed the handlers and nothing is registered twice.
TEST_F(ChartboostMethodsTest, TwentySixHandlersOnEnableRemovedOnDisable) {
    start({}, {cb("Int", S::MAINMENU, K::INTERSTITIAL, 1)});
    EXPECT_EQ(network().events.handlerCount(), 26u);
    adapter("Int").setEnabled(false);
    EXPECT_EQ(network().events.handlerCount(), 0u);
    adapter("Int").setEnabled(true);
    EXPECT_EQ(network().events.handlerCount(), 26u);
}

TEST_F(ChartboostMethodsTest, EveryHandlerLineByteForByte) {
    set("ads.first.initialized", "false");  // the close handlers then cache nothing
    start({}, {cb("Int", S::MAINMENU, K::INTERSTITIAL, 1)});
    // Taken after loading, so the InitNetwork lines stay out of the comparison.
    const std::size_t mark = engine.logLines().size();
    const Location at = Location::fromName("cb_rev_loop");
    const auto err = sdk::CacheError::NetworkFailure;
    sdk::ChartboostEvents& e = network().events;
    e.didFailToLoadInterstitial.raise(at, err);
    e.didDismissInterstitial.raise(at);
    e.didCloseInterstitial.raise(at);
    e.didClickInterstitial.raise(at);
    e.didCacheInterstitial.raise(at);
    // The three shouldDisplay events are asked rather than raised: the handler must answer true as
    // well as write its line.
    EXPECT_TRUE(e.shouldDisplayInterstitial.ask(at));
    e.didDisplayInterstitial.raise(at);
    e.didFailToLoadMoreApps.raise(at, err);
    e.didDismissMoreApps.raise(at);
    e.didCloseMoreApps.raise(at);
    e.didClickMoreApps.raise(at);
    e.didCacheMoreApps.raise(at);
    EXPECT_TRUE(e.shouldDisplayMoreApps.ask(at));
    e.didDisplayMoreApps.raise(at);
    e.didFailToLoadRewardedVideo.raise(at, err);
    e.didDismissRewardedVideo.raise(at);
    e.didCloseRewardedVideo.raise(at);
    e.didClickRewardedVideo.raise(at);
    e.didCacheRewardedVideo.raise(at);
    EXPECT_TRUE(e.shouldDisplayRewardedVideo.ask(at));
    // A reward of 25, unlike the 10 in the video test, shows that the logged amount comes from the
    // event.
    e.didCompleteRewardedVideo.raise(at, 25);
    e.didDisplayRewardedVideo.raise(at);
    e.didCacheInPlay.raise(at);
    e.didFailToLoadInPlay.raise(at, err);
    e.didPauseClickForConfirmation.raise();
    e.willDisplayVideo.raise(at);
    const std::string p = "Vantalo >> Chartboost >> ";
    const std::string ready = "Vantalo >> InterstitialAdReady of Chartboost Interstitial Ad for State = Main Menu";
    // The whole list is compared, so order, spacing and punctuation all count, including the
    // uneven use of "at location" with and without a colon. It has 28 entries: one line for each
    // of the 26 handlers, plus the ready line after the interstitial and the rewarded video
    // caches. The More Apps and InPlay caches add no ready line.
    EXPECT_EQ(linesFrom(engine, mark), (std::vector<std::string>{
                                           p + "didFailToLoadInterstitial: NETWORK_FAILURE at location cb_rev_loop",
                                           p + "didDismissInterstitial: cb_rev_loop",
                                           p + "didCloseInterstitial: cb_rev_loop",
                                           p + "didClickInterstitial: cb_rev_loop",
                                           p + "didCacheInterstitial: cb_rev_loop",
                                           ready,
                                           p + "shouldDisplayInterstitial: cb_rev_loop",
                                           p + "didDisplayInterstitial: cb_rev_loop",
                                           p + "didFailToLoadMoreApps: NETWORK_FAILURE at location: cb_rev_loop",
                                           p + "didDismissMoreApps at location: cb_rev_loop",
                                           p + "didCloseMoreApps at location: cb_rev_loop",
                                           p + "didClickMoreApps at location: cb_rev_loop",
                                           p + "didCacheMoreApps at location: cb_rev_loop",
                                           p + "shouldDisplayMoreApps at location: cb_rev_loop",
                                           p + "didDisplayMoreApps: cb_rev_loop",
                                           p + "didFailToLoadRewardedVideo: NETWORK_FAILURE at location cb_rev_loop",
                                           p + "didDismissRewardedVideo: cb_rev_loop",
                                           p + "didCloseRewardedVideo: cb_rev_loop",
                                           p + "didClickRewardedVideo: cb_rev_loop",
                                           p + "didCacheRewardedVideo: cb_rev_loop",
                                           ready,
                                           p + "shouldDisplayRewardedVideo: cb_rev_loop",
                                           p + "didCompleteRewardedVideo: reward 25 at location cb_rev_loop",
                                           p + "didDisplayRewardedVideo: cb_rev_loop",
                                           p + "didCacheInPlay called: cb_rev_loop",
                                           p + "didFailToLoadInPlay: NETWORK_FAILURE at location: cb_rev_loop",
                                           p + "didPauseClickForConfirmation called",
                                           p + "willDisplayVideo: cb_rev_loop",
                                       }));
}

}  // namespace
}  // namespace tb::game::test
