// The whole flow headless, through the driver: start-up, the banner at the
// main menu, an interstitial on pause that is shown, closed and reloaded, and
// a rewarded video watched to its end.
#include "ads/AdsManager.h"
#include "ads_test_support.h"
#include "platform/ads/ad_networks.h"
#include "platform/ads/ad_screen.h"
#include "platform/driver/driver.h"
#include "platform/driver/engine_commands.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tb::game::test {
namespace {

using N = eAdsNetwork;
using S = eGameStates;
using K = eAdsType;

// Stand-ins for the screens: what the main menu and pause do with ads.
class MenuScreen : public Script {
public:
    static const char* className() { return "MenuScreen"; }
    static void describe(ScriptClass<MenuScreen>&) {}
    void start() override { AdsManager::ShowBannerAd(); }
};

class PauseScreen : public Script {
public:
    static const char* className() { return "PauseScreen"; }
    static void describe(ScriptClass<PauseScreen>& c) {
        c.method<&PauseScreen::Pause>("Pause").method<&PauseScreen::Resume>("Resume");
    }
    void Pause() {
        setTimeScale(0.0f);
        AdsManager::ShowGameStateAd(eGameStates::MAINMENU);
    }
    void Resume() { setTimeScale(1.0f); }
};

// Counts the presses that reach the game.
class InputProbe : public Script {
public:
    static const char* className() { return "InputProbe"; }
    static void describe(ScriptClass<InputProbe>&) {}
    int backKeys = 0, presses = 0;
    void update() override {
        backKeys += input().backKeyDown() ? 1 : 0;
        presses += input().pointerDown() ? 1 : 0;
    }
};

void registerScreens(ScriptRegistry& r) {
    registerTestPlacements(r);
    r.add<InputProbe>();
    r.add<MenuScreen>();
    r.add<PauseScreen>();
}

class AdsFlowTest : public ::testing::Test {
protected:
    tb::test::TestEngine engine{{}, registerScreens};
    std::ostringstream out;
    Driver driver{engine.engine(), out, tb::test::TestEngine::kFrame, [this] { engine.frames(1); }};

    void SetUp() override {
        addSubsystemCommands(driver);
        for (const char* net : {"ads.first", "ads.second"}) {
            ASSERT_TRUE(engine.settings().set(std::string(net) + ".delay_min", "0.5", "test").ok());
            ASSERT_TRUE(engine.settings().set(std::string(net) + ".delay_max", "0.5", "test").ok());
            // These tests follow each card's reload: no pacing.
            ASSERT_TRUE(engine.settings().set(std::string(net) + ".pacing", "0", "test").ok());
        }
    }
    void run(const std::string& line) { ASSERT_TRUE(driver.runLine(line).ok()) << line; }
};

TEST_F(AdsFlowTest, BannerAtTheMenuInterstitialOnPauseClosedAndReloadedThenAVideoWatched) {
    const std::string ids = ", appID = \"app-test\", androidID = \"unit-test\"";
    engine.loadText(managerScene({{"Banner", N::ADMOB, S::MAINMENU, K::BANNER, 1, "AdmobMethods", ids}},
                                 {{"Inter", N::CHARTBOOST, S::MAINMENU, K::INTERSTITIAL, 1, "ChartboostMethods"},
                                  {"Video", N::ADMOB, S::MAINMENU, K::VIDEO, 2, "AdmobMethods", ids}}),
                    "Boot");
    run("wait 1");
    engine.loadText("[[object]]\nname = \"Menu\"\ncomponents = [{ type = \"MenuScreen\" }]\n", "Menu");
    run("wait 0.2");
    EXPECT_TRUE(engine.logged("Vantalo >> ShowBannerAd ShowingAdMob Banner Ad"));
    EXPECT_EQ(engine->ads().screen().banner(), sdk::BannerEdge::Bottom);

    engine.loadText(R"(
[[object]]
name = "Play"
components = [{ type = "PauseScreen" }]
[[object]]
name = "Pause"
components = [{ type = "Button", onClick = "@/Play:PauseScreen.Pause" }]
[[object]]
name = "Resume"
components = [{ type = "Button", onClick = "@/Play:PauseScreen.Resume" }]
)",
                    "Play");
    run("click Pause");
    EXPECT_TRUE(
        engine.logged("Vantalo >> ShowInterstitialAd Chartboost Interstitial Ad showing for State = Main Menu"));
    EXPECT_TRUE(engine->ads().screen().cardUp());
    run("wait 1");
    run("ad close");  // paused, yet the card closes: it runs on real time
    EXPECT_FALSE(engine->ads().screen().cardUp());
    EXPECT_TRUE(engine.logged("Vantalo >> Chartboost >> didCloseInterstitial: cb_rev_loop"));
    run("click Resume");  // a card never held the game's buttons

    // Before the new interstitial has cached, the video is the ready one.
    run("click Pause");
    EXPECT_TRUE(engine.logged("Vantalo >> ShowInterstitialAd AdMob Video Ad showing for State = Main Menu"));
    run("click Resume");
    const double gameTimeAtShow = engine->clock().time();
    run("wait 3.1");                                          // headless: the video plays to its end and closes itself
    EXPECT_LT(engine->clock().time(), gameTimeAtShow + 0.2);  // game time stood still under the card
    EXPECT_FALSE(engine->ads().screen().cardUp());
    EXPECT_TRUE(engine.logged("HandleRewardBasedVideoRewarded event received for 10 coins"));
    EXPECT_TRUE(engine.logged("HandleRewardBasedVideoClosed event received"));

    // Both reloaded: two more ready reports, the interstitial's first.
    run("wait 1");
    auto lines = engine.logLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "Vantalo >> InterstitialAdReady of Chartboost Interstitial Ad for State = Main Menu"),
              2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "Vantalo >> InterstitialAdReady of AdMob Video Ad for State = Main Menu"),
              2);
    EXPECT_TRUE(out.str().empty()) << out.str();
}

TEST_F(AdsFlowTest, CardUpTakesTheBackKeyAndTapsAndItsCloseButtonClosesIt) {
    engine.loadText(managerScene({}, {{"Inter", N::CHARTBOOST, S::MAINMENU, K::INTERSTITIAL, 1, "ChartboostMethods"}}) +
                    "[[object]]\nname = \"Probe\"\ncomponents = [{ type = \"InputProbe\" }]\n");
    run("wait 1");
    const InputProbe& probe = *engine.at("Probe").getComponent<InputProbe>();
    AdsManager::ShowGameStateAd(S::MAINMENU);
    run("frames 1");
    run("tap 640 360");  // on the card, not its close button
    EXPECT_TRUE(engine->ads().screen().cardUp());
    run("key tap escape");
    EXPECT_FALSE(engine->ads().screen().cardUp());
    EXPECT_EQ(probe.backKeys + probe.presses, 0);
    run("key tap escape");  // no card: the game has it
    run("tap 640 360");
    EXPECT_EQ(probe.backKeys, 1);
    EXPECT_EQ(probe.presses, 1);

    run("wait 1");  // cached again after the close
    AdsManager::ShowGameStateAd(S::MAINMENU);
    run("frames 1");
    const sdk::AdScreen::Rect close = engine->ads().screen().closeButton();
    run(fmt::format("tap {} {}", (close.x0 + close.x1) / 2, (close.y0 + close.y1) / 2));
    EXPECT_FALSE(engine->ads().screen().cardUp());
    EXPECT_EQ(probe.presses, 1);
}

// A request while a card is up (the second network's placement was ready)
// used to be refused by that network after the manager had taken its ready
// flag, and without a close nothing reloaded it: the placement was dead for
// the run. Now its card waits, comes up, closes, and the placement reloads.
TEST_F(AdsFlowTest, AShowAskedForWhileACardIsUpComesUpAfterItAndItsPlacementLoadsAgain) {
    const std::string ids = ", appID = \"app-test\", androidID = \"unit-test\"";
    engine.loadText(managerScene({}, {{"First", N::CHARTBOOST, S::MAINMENU, K::INTERSTITIAL, 1, "ChartboostMethods"},
                                      {"Second", N::ADMOB, S::MAINMENU, K::INTERSTITIAL, 2, "AdmobMethods", ids}}));
    const std::string secondShown = "Vantalo >> ShowInterstitialAd AdMob Interstitial Ad showing for State = Main Menu";
    const std::string secondReady = "Vantalo >> InterstitialAdReady of AdMob Interstitial Ad for State = Main Menu";
    for (int round = 1; round <= 2; ++round) {
        run("wait 1");
        AdsManager::ShowGameStateAd(S::MAINMENU);  // the first network's card
        AdsManager::ShowGameStateAd(S::MAINMENU);  // the second's, while that one is up
        run("frames 2");
        run("ad close");
        run("frames 2");
        ASSERT_TRUE(engine->ads().screen().cardUp()) << "round " << round << ": the second card came up";
        EXPECT_EQ(engine->ads().screen().card()->network, "AdMob");
        run("ad close");
        run("frames 2");
        EXPECT_FALSE(engine->ads().screen().cardUp());
        auto lines = engine.logLines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), secondShown), round);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Vantalo >> AdMob >> InterstitialAdOpened event received."),
                  round);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Vantalo >> AdMob >> InterstitialAdClosed event received."),
                  round);
    }
    run("wait 1");
    auto lines = engine.logLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), secondReady), 3) << "loaded again after each close";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Vantalo >> ShowInterstitialAd Ad not ready for State = MAINMENU"),
              0);
}

TEST(AdsStartScene, ShippedStartSceneHoldsTheManagerWithTheLogOn) {
    tb::test::TestEngine engine;
    engine.loadScene("Start");
    engine.frames(1);
    EXPECT_TRUE(AdsManager::isdebugEnabled);
    ASSERT_NE(AdsManager::bannerAds, nullptr);
    ASSERT_FALSE(AdsManager::bannerAds->empty());
    EXPECT_EQ(AdsManager::bannerAds->front()->GetAdNetworkInfo(), N::ADMOB);
    EXPECT_EQ(AdsManager::activeBannerAd(), N::ADMOB);
    // Interstitials for the screens' requests, videos for the reward buttons'.
    for (const auto& p : *AdsManager::interstitialAds)
        EXPECT_EQ(p->configuration.showThisAdAt, p->configuration.adType == K::VIDEO ? S::INCENTIVE : S::MAINMENU);
    EXPECT_EQ(AdsManager::interstitialAds->size(), 4u);
}

}  // namespace
}  // namespace tb::game::test
