// The mediation manager over placements that only count what is asked of
// them: priority order, readiness, the banner fall-through, the ads-free
// switch, its log lines and its survival across loads.
#include "ads/AdsManager.h"
#include "ads_test_support.h"
#include "platform/prefs/prefs_store.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tb::game::test {
namespace {

using N = eAdsNetwork;
using S = eGameStates;
using K = eAdsType;

// Fixture for the manager's tests: a scene built from placement lists is loaded, AdsManager's
// static functions are called as the game would call them, and the outcome is read from the
// placements' counters and flags, the manager's static lists and the log.
class AdsManagerTest : public ::testing::Test {
protected:
    tb::test::TestEngine engine{{}, registerTestPlacements};

    // Each entry becomes a child object of "Ads". The one frame after the load lets the start-up
    // work happen, so a test can check init counts straight after this call.
    void start(const std::vector<Placement>& banners, const std::vector<Placement>& interstitials, bool logs = true) {
        engine.loadText(managerScene(banners, interstitials, logs));
        engine.frames(1);
    }
    // Looks the placement up by its path under "Ads". The component is dereferenced unchecked, so
    // the name must be in the loaded scene and its entry must keep the default CountingPlacement
    // type.
    CountingPlacement& placement(const std::string& name) {
        return *engine.at("Ads/" + name).getComponent<CountingPlacement>();
    }
    // Turns a manager list into object names, so that a failed comparison prints a readable order.
    // The list must not be null.
    static std::vector<std::string> order(const AdsManager::Placements* list) {
        std::vector<std::string> names;
        for (const auto& p : *list) names.push_back(p->gameObject().name());
        return names;
    }
};

TEST_F(AdsManagerTest, SortsEachListByAscendingPriorityKeepingTiesInSceneOrder) {
    start({{"B3", N::ADMOB, S::MAINMENU, K::BANNER, 3},
           {"B1", N::ADMOB, S::MAINMENU, K::BANNER, 1},
           {"B2", N::ADMOB, S::MAINMENU, K::BANNER, 2}},
          {{"I2a", N::ADMOB, S::MAINMENU, K::INTERSTITIAL, 2},
           {"I1", N::ADMOB, S::MAINMENU, K::INTERSTITIAL, 1},
           {"I2b", N::ADMOB, S::MAINMENU, K::INTERSTITIAL, 2},
           {"I0", N::ADMOB, S::MAINMENU, K::INTERSTITIAL, 0}});
    EXPECT_EQ(order(AdsManager::bannerAds), (std::vector<std::string>{"B1", "B2", "B3"}));
    // Scene priorities 2, 1, 2, 0 become 0, 1, 2, 2. I2a stays ahead of I2b because it came first
    // in the scene, so the sort has to be a stable one.
    EXPECT_EQ(order(AdsManager::interstitialAds), (std::vector<std::string>{"I0", "I1", "I2a", "I2b"}));
    // The lists in use are the manager's own arrays, sorted in place.
    EXPECT_EQ(AdsManager::bannerAds, &engine.at("Ads").getComponent<AdsManager>()->androidBannerAds);
}

TEST_F(AdsManagerTest, ListOfOneIsUntouchedAndOnlyTheFirstBannerIsInitialised) {
    start({{"B5", N::CHARTBOOST, S::MAINMENU, K::BANNER, 5}, {"B9", N::ADMOB, S::MAINMENU, K::BANNER, 9}},
          {{"I7", N::ADMOB, S::GAMEOVER, K::INTERSTITIAL, 7}});
    EXPECT_EQ(order(AdsManager::interstitialAds), (std::vector<std::string>{"I7"}));
    // Banners start one at a time: priority 5 goes ahead of 9, and B9 would get its turn only
    // after a failure report. An interstitial is started without such a wait.
    EXPECT_EQ(placement("B5").inits, 1);
    EXPECT_EQ(placement("B9").inits, 0);
    EXPECT_EQ(placement("I7").inits, 1);
    EXPECT_EQ(AdsManager::activeBannerAd(), N::CHARTBOOST);
}

TEST_F(AdsManagerTest, ShowsTheFirstReadyPlacementOfTheStateAndClearsOnlyItsFlag) {
    start({},
          {{"First", N::CHARTBOOST, S::MAINMENU, K::INTERSTITIAL, 1}, {"Second", N::ADMOB, S::MAINMENU, K::VIDEO, 2}});
    // Only the second placement is reported ready, so the request has to pass over First in spite
    // of its better priority.
    AdsManager::SetInterstitialAdReady(S::MAINMENU, N::ADMOB);
    AdsManager::ShowGameStateAd(S::MAINMENU);
    EXPECT_EQ(placement("First").shows, 0);
    EXPECT_EQ(placement("Second").shows, 1);
    // Showing takes the ready flag at once. The next request finds nothing until the network
    // reports a new load, which keeps one load from being shown twice.
    EXPECT_FALSE(placement("Second").configuration.AdReady());
    EXPECT_TRUE(engine.logged("Vantalo >> ShowInterstitialAd AdMob Video Ad showing for State = Main Menu"));

    // Right after a show, before the adapter reports a new load.
    const std::size_t mark = engine.logLines().size();
    AdsManager::ShowGameStateAd(S::MAINMENU);
    EXPECT_EQ(linesFrom(engine, mark), (std::vector<std::string>{
                                           "Vantalo >> ShowGameStateAd called for State = MAINMENU",
                                           "Vantalo >> ShowInterstitialAd called for State = MAINMENU",
                                           "Vantalo >> ShowInterstitialAd Ad not ready for State = MAINMENU",
                                       }));
    EXPECT_EQ(placement("Second").shows, 1);
    // The second request was for the same state as the first, so the current and the previous
    // state are equal even though nothing was shown for it.
    EXPECT_EQ(AdsManager::gameState(), S::MAINMENU);
    EXPECT_EQ(AdsManager::lastGameState(), S::MAINMENU);
}

TEST_F(AdsManagerTest, RequestForAStateNoPlacementCarriesIsNotReadyEvenWithReadyOthers) {
    start({}, {{"Menu", N::ADMOB, S::MAINMENU, K::INTERSTITIAL, 1}});
    AdsManager::SetInterstitialAdReady(S::MAINMENU, N::ADMOB);
    // A placement has to match the requested state as well as be ready. The ready one for MAINMENU
    // is neither shown nor robbed of its flag.
    AdsManager::ShowGameStateAd(S::GAMEOVER);
    EXPECT_TRUE(engine.logged("Vantalo >> ShowInterstitialAd Ad not ready for State = GAMEOVER"));
    EXPECT_EQ(placement("Menu").shows, 0);
    EXPECT_TRUE(placement("Menu").configuration.AdReady());
    // Only one request has been made, so the state before it is still the initial NONE.
    EXPECT_EQ(AdsManager::lastGameState(), S::NONE);
}

TEST_F(AdsManagerTest, PlacementsOfOneNetworkAndStateShareOneReport) {
    start({}, {{"A", N::CHARTBOOST, S::MAINMENU, K::INTERSTITIAL, 1}, {"B", N::CHARTBOOST, S::MAINMENU, K::VIDEO, 2}});
    // A report names a network and a state, not a placement, and both placements fit. The first in
    // priority order takes it, and takes the repeat as well, so B stays unready after two reports.
    AdsManager::SetInterstitialAdReady(S::MAINMENU, N::CHARTBOOST);
    AdsManager::SetInterstitialAdReady(S::MAINMENU, N::CHARTBOOST);
    EXPECT_TRUE(placement("A").configuration.AdReady());
    EXPECT_FALSE(placement("B").configuration.AdReady());
    // A report nobody carries changes nothing and writes nothing.
    const std::size_t mark = engine.logLines().size();
    // One report has a known network with the wrong state, the other the right state with an
    // unknown network. Both parts must match.
    AdsManager::SetInterstitialAdReady(S::GAMEPLAY, N::CHARTBOOST);
    AdsManager::SetInterstitialAdReady(S::MAINMENU, N::FACEBOOK);
    EXPECT_TRUE(linesFrom(engine, mark).empty());
}

TEST_F(AdsManagerTest, BannerFailureMovesToTheNextPlacementUntilTheLast) {
    start({{"P0", N::ADMOB, S::MAINMENU, K::BANNER, 0},
           {"P1", N::CHARTBOOST, S::MAINMENU, K::BANNER, 1},
           {"P2", N::FACEBOOK, S::MAINMENU, K::BANNER, 2}},
          {});
    // Each failure of the active banner starts the next in priority order and makes its network
    // the active one: AdMob, then Chartboost, then Facebook.
    AdsManager::SetBannerAdFailed(S::MAINMENU, N::ADMOB);
    EXPECT_EQ(placement("P1").inits, 1);
    EXPECT_EQ(AdsManager::activeBannerAd(), N::CHARTBOOST);
    AdsManager::SetBannerAdFailed(S::MAINMENU, N::CHARTBOOST);
    EXPECT_EQ(placement("P2").inits, 1);
    EXPECT_EQ(AdsManager::activeBannerAd(), N::FACEBOOK);

    AdsManager::ShowBannerAd();  // matched by network alone
    EXPECT_EQ(placement("P2").shows, 1);
    // Counters only go up from zero, so a sum of zero proves that neither was shown.
    EXPECT_EQ(placement("P0").shows + placement("P1").shows, 0);

    AdsManager::SetBannerAdFailed(S::MAINMENU, N::FACEBOOK);
    EXPECT_TRUE(placement("P2").configuration.AdFailedToLoad());
    EXPECT_EQ(AdsManager::activeBannerAd(), N::FACEBOOK);
    // One init for each of the three placements: after the last failure the search does not wrap
    // round to P0, and the failed Facebook banner stays the active one.
    EXPECT_EQ(placement("P0").inits + placement("P1").inits + placement("P2").inits, 3);
    EXPECT_TRUE(engine.logged("Vantalo >> BannerAdFailed of Facebook Banner Ad for State = Main Menu"));
}

// The scene's switch, and the "ads.log" setting (--ad-log) that overrides it.
struct LogCase {
    // Written into the scene as the manager's showDebugLogs field.
    bool sceneSwitch;
    // "on" brings the lines out over a false scene switch, and "off" silences them over a true
    // one.
    const char* setting;
    bool linesExpected;
};

// Joins the fixture with the parameter interface, so the body can use start() and GetParam()
// together.
class AdsManagerLogTest : public AdsManagerTest, public ::testing::WithParamInterface<LogCase> {};

TEST_P(AdsManagerLogTest, EveryManagerLineByteForByteOrNone) {
    // Set before the scene loads, because the start-up lines are part of the comparison and must
    // already obey it.
    ASSERT_TRUE(engine.settings().set("ads.log", GetParam().setting, "test").ok());
    start({{"Ban", N::ADMOB, S::MAINMENU, K::BANNER, 1}},
          {{"Cb", N::CHARTBOOST, S::MAINMENU, K::INTERSTITIAL, 1}, {"Am", N::ADMOB, S::MAINMENU, K::VIDEO, 2}},
          GetParam().sceneSwitch);
    // One report followed by two requests gives both outcomes: the first shows the Chartboost ad,
    // the second finds its flag taken and AdMob never reported, so it ends in "not ready".
    AdsManager::SetInterstitialAdReady(S::MAINMENU, N::CHARTBOOST);
    AdsManager::ShowGameStateAd(S::MAINMENU);
    AdsManager::ShowGameStateAd(S::MAINMENU);
    AdsManager::ShowBannerAd();
    AdsManager::SetBannerAdFailed(S::MAINMENU, N::ADMOB);
    AdsManager::SetAdsFreeModeEnabled();
    // The whole log in order. ShowBannerAd hides the network's banner before showing it, so the
    // two hide lines stand between its own two. Switching to ads-free hides the banner once more
    // before its own line.
    const std::vector<std::string> all = {
        "Vantalo >> Initializing Ads!",
        "Vantalo >> Initializing Interstitial Ads of Chartboost",
        "Vantalo >> Initializing Interstitial Ads of AdMob",
        "Vantalo >> InterstitialAdReady of Chartboost Interstitial Ad for State = Main Menu",
        "Vantalo >> ShowGameStateAd called for State = MAINMENU",
        "Vantalo >> ShowInterstitialAd called for State = MAINMENU",
        "Vantalo >> ShowInterstitialAd Chartboost Interstitial Ad showing for State = Main Menu",
        "Vantalo >> ShowGameStateAd called for State = MAINMENU",
        "Vantalo >> ShowInterstitialAd called for State = MAINMENU",
        "Vantalo >> ShowInterstitialAd Ad not ready for State = MAINMENU",
        "Vantalo >> ShowBannerAd called for Ad Network = AdMob",
        "Vantalo >> HideBannerAd called for Ad Network = AdMob",
        "Vantalo >> HideBannerAd hiddingAdMob Banner Ad",
        "Vantalo >> ShowBannerAd ShowingAdMob Banner Ad",
        "Vantalo >> BannerAdFailed of AdMob Banner Ad for State = Main Menu",
        "Vantalo >> HideBannerAd called for Ad Network = AdMob",
        "Vantalo >> HideBannerAd hiddingAdMob Banner Ad",
        "Vantalo >> IsAdsFree Enabled!",
    };
    // The full log is compared, so with logging off a single stray line from the engine would fail
    // the case too.
    EXPECT_EQ(engine.logLines(), GetParam().linesExpected ? all : std::vector<std::string>{});
}

// The first two cases let the scene switch decide, the last two set the setting against it.
INSTANTIATE_TEST_SUITE_P(Switch, AdsManagerLogTest,
                         ::testing::Values(LogCase{true, "", true}, LogCase{false, "", false},
                                           LogCase{false, "on", true}, LogCase{true, "off", false}));

TEST_F(AdsManagerTest, EmptyBannerListOnlyWritesTheCalledForLines) {
    start({}, {});
    AdsManager::ShowBannerAd();
    // With no banner there is no network to make active, so the name is Dummy. ShowBannerAd still
    // goes through its hide step, but neither step finds a placement to act on.
    EXPECT_EQ(engine.logLines(), (std::vector<std::string>{
                                     "Vantalo >> Initializing Ads!",
                                     "Vantalo >> ShowBannerAd called for Ad Network = Dummy",
                                     "Vantalo >> HideBannerAd called for Ad Network = Dummy",
                                 }));
}

// ---- the ads-free switch

TEST_F(AdsManagerTest, StoredOneMeansAdsFreeStartUpInitialisesNothing) {
    // Stored before the scene loads, since the manager consults it at start-up to decide whether
    // to initialise anything.
    engine->prefs().setInt("AdsManager_IsAdsFree", 1);
    start({{"Ban", N::ADMOB, S::MAINMENU, K::BANNER, 1}}, {{"Int", N::ADMOB, S::MAINMENU, K::INTERSTITIAL, 1}});
    EXPECT_EQ(engine.logLines(), (std::vector<std::string>{"Vantalo >> IsAdsFree Enabled!"}));
    EXPECT_EQ(placement("Ban").inits + placement("Int").inits, 0);
    AdsManager::SetInterstitialAdReady(S::MAINMENU, N::ADMOB);  // reports still land
    const std::size_t mark = engine.logLines().size();
    AdsManager::ShowGameStateAd(S::MAINMENU);
    AdsManager::ShowBannerAd();
    // In ads-free mode a state request writes its first line, records the state and stops before
    // looking for a placement. The banner request stops without a line.
    EXPECT_EQ(linesFrom(engine, mark),
              (std::vector<std::string>{"Vantalo >> ShowGameStateAd called for State = MAINMENU"}));
    EXPECT_EQ(placement("Int").shows, 0);
    EXPECT_EQ(AdsManager::gameState(), S::MAINMENU);
}

TEST_F(AdsManagerTest, StoredTwoMeansAdsOn) {
    // A non-zero value is not enough to turn ads off: 2 leaves them on, where 1 in the test above
    // did not.
    engine->prefs().setInt("AdsManager_IsAdsFree", 2);
    start({}, {{"Int", N::ADMOB, S::MAINMENU, K::INTERSTITIAL, 1}});
    EXPECT_FALSE(AdsManager::IsAdsFree());
    EXPECT_EQ(placement("Int").inits, 1);
}

// Builds its own engine instead of using the fixture, because the preferences need a real file
// path here.
TEST(AdsFreeSwitch, TurningItOnStoresAndSavesOnceAndLogsOnce) {
    const std::string path = ::testing::TempDir() + "ads_free_prefs.txt";
    // A file left by an earlier run could already hold the 1 and start the manager in ads-free
    // mode.
    std::filesystem::remove(path);
    tb::test::TestEngine engine{{true, "", path}, registerTestPlacements};
    engine.loadText(managerScene({{"Ban", N::ADMOB, S::MAINMENU, K::BANNER, 1}}, {}));
    engine.frames(1);
    AdsManager::SetAdsFreeModeEnabled();
    EXPECT_TRUE(AdsManager::IsAdsFree());
    EXPECT_FALSE(engine->prefs().dirty());  // written out at once
    {
        Log quiet;
        quiet.setStderr(false);
        // A second store reads the file afresh, so the value checked is the one on disk and not
        // the engine's copy in memory.
        PrefsStore onDisk(path, quiet);
        onDisk.load();
        EXPECT_EQ(onDisk.getInt("AdsManager_IsAdsFree"), 1);
    }
    // A marker the switch itself would not write. If the second call stored again, it would turn
    // the 7 back into 1.
    engine->prefs().setInt("AdsManager_IsAdsFree", 7);
    AdsManager::SetAdsFreeModeEnabled();
    EXPECT_EQ(engine->prefs().getInt("AdsManager_IsAdsFree"), 7);  // not stored again
    auto lines = engine.logLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Vantalo >> IsAdsFree Enabled!"), 1);
    // The banner was hidden by the first call only. The repeat does none of the work again.
    EXPECT_EQ(engine.at("Ads/Ban").getComponent<CountingPlacement>()->hides, 1);
    std::filesystem::remove(path);
}

// ---- one manager for the whole run

TEST_F(AdsManagerTest, SurvivesLoadsAndALaterManagerDestroysItselfAfterSettingTheSwitch) {
    start({}, {{"Int", N::ADMOB, S::MAINMENU, K::INTERSTITIAL, 1}}, true);
    // Kept to tell the surviving manager from the copy, which has the same object name.
    AdsManager* first = engine.at("Ads").getComponent<AdsManager>();
    // The same scene again, its copy of the manager with the switch off.
    engine.loadText(managerScene({}, {{"Int", N::ADMOB, S::MAINMENU, K::INTERSTITIAL, 1}}, false), "Again");
    // Checked before any frame runs: the copy applies its log switch during the load, ahead of its
    // own removal.
    EXPECT_FALSE(AdsManager::isdebugEnabled);
    // Gives the copy time to be destroyed before the managers are counted.
    engine.frames(2);
    std::vector<AdsManager*> managers;
    engine.world().forEachObject([&](GameObject& o) {
        if (auto* m = o.getComponent<AdsManager>()) managers.push_back(m);
    });
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0], first);
    // The static list must still point into the survivor. Pointing it at the copy's array would
    // leave it dangling once the copy is gone.
    EXPECT_EQ(AdsManager::interstitialAds, &first->androidInterstitialAds);
    EXPECT_EQ(placement("Int").inits, 1);  // the copy initialised nothing
    EXPECT_FALSE(AdsManager::isdebugEnabled);
}

}  // namespace
}  // namespace tb::game::test
