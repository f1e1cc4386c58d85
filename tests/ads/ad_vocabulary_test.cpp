// The ad layer's vocabulary: display names by value, the placement record
// as scene data, the bare adapter base, and the analytics names.
#include "ads/AdsManager.h"
#include "ads/Constants.h"
#include "ads_test_support.h"

#include <gtest/gtest.h>

namespace tb::game::test {
namespace {

// The tables hold raw integers cast to the enums, so renumbering an enumerator fails here as
// surely as renaming its text. Values on either side of the known range check the fallback name.
TEST(AdVocabulary, DisplayNamesFollowTheValuesAndAnythingElseIsDummy) {
    const std::vector<std::pair<int, std::string>> networks = {{0, "Dummy"},      {1, "AdMob"},    {2, "Chartboost"},
                                                               {3, "HeyZap"},     {4, "Applovin"}, {5, "Revmob"},
                                                               {6, "PelmoraAds"}, {7, "Facebook"}, {8, "Dummy"},
                                                               {-1, "Dummy"}};
    for (const auto& [value, name] : networks)
        EXPECT_EQ(AdsManager::GetAdNetworkName(static_cast<eAdsNetwork>(value)), name) << value;
    // Zero is a real kind here, whereas for networks and game states it reads as Dummy.
    const std::vector<std::pair<int, std::string>> kinds = {{0, "Banner Ad"},
                                                            {1, "Interstitial Ad"},
                                                            {2, "Video Ad"},
                                                            {3, "Dummy"},
                                                            {-1, "Dummy"}};
    for (const auto& [value, name] : kinds) EXPECT_EQ(AdsManager::GetAdTypeName(static_cast<eAdsType>(value)), name);
    const std::vector<std::pair<int, std::string>> states = {{0, "Dummy"},     {1, "Main Menu"}, {2, "Game Play"},
                                                             {3, "Game Over"}, {4, "Incentive"}, {5, "Dummy"}};
    for (const auto& [value, name] : states)
        EXPECT_EQ(AdsManager::GetGameStateName(static_cast<eGameStates>(value)), name);
    // The identifier is a second spelling of a state, beside the display name: MAINMENU here, Main
    // Menu in the table above. The ad log lines use one or the other, so the two must not be
    // swapped.
    EXPECT_EQ(gameStateIdentifier(eGameStates::MAINMENU), "MAINMENU");
    EXPECT_EQ(gameStateIdentifier(eGameStates::NONE), "NONE");
}

// Both placements use the base class itself as their component, so what is seen here is what an
// adapter gets when it overrides nothing.
TEST(AdVocabulary, BareAdapterDoesNothingAndNeverBecomesReady) {
    tb::test::TestEngine engine{{}, registerTestPlacements};
    engine.loadText(
        managerScene({{"Ban", eAdsNetwork::NONE, eGameStates::MAINMENU, eAdsType::BANNER, 1, "BaseAdNetwork"}},
                     {{"Int", eAdsNetwork::NONE, eGameStates::MAINMENU, eAdsType::INTERSTITIAL, 1, "BaseAdNetwork"}}));
    engine.frames(1);
    auto& bare = *engine.at("Ads/Int").getComponent<BaseAdNetwork>();
    EXPECT_EQ(bare.GetAdNetworkInfo(), eAdsNetwork::NONE);
    // Neither loaded nor failed: with no outcome reported, the placement simply stays not ready,
    // and the show request below is answered with a log line.
    EXPECT_FALSE(bare.configuration.AdReady());
    EXPECT_FALSE(bare.configuration.AdFailedToLoad());
    AdsManager::ShowGameStateAd(eGameStates::MAINMENU);
    AdsManager::ShowBannerAd();
    // Dummy is the display name of the network NONE. The next line spells the state by its
    // identifier, and the banner line expects ShowingDummy run together, so these texts must match
    // as written.
    EXPECT_TRUE(engine.logged("Vantalo >> Initializing Interstitial Ads of Dummy"));
    EXPECT_TRUE(engine.logged("Vantalo >> ShowInterstitialAd Ad not ready for State = MAINMENU"));
    EXPECT_TRUE(engine.logged("Vantalo >> ShowBannerAd ShowingDummy Banner Ad"));
}

// A negative priority must come through unchanged, so the record neither clamps it nor takes its
// absolute value.
TEST(AdVocabulary, PlacementRecordReadsItsFourFieldsAndNamesAnUnknownOne) {
    tb::test::TestEngine engine{{}, registerTestPlacements};
    engine.loadText(managerScene({}, {{"Int", eAdsNetwork::ADMOB, eGameStates::GAMEOVER, eAdsType::VIDEO, -4}}));
    const AdNetworkInfo& info = engine.at("Ads/Int").getComponent<CountingPlacement>()->configuration;
    EXPECT_EQ(info.showThisAdAt, eGameStates::GAMEOVER);
    EXPECT_EQ(info.adType, eAdsType::VIDEO);
    EXPECT_EQ(info.adPriority, -4);
    // Readiness is run-time state, not scene data. A scene that tries to set it must fail to load
    // with an error, since silently ignoring the key would hide a misspelt or misplaced field.
    const Status bad = engine->scenes().loadFromText(
        "[[object]]\nname = \"X\"\ncomponents = [{ type = \"BaseAdNetwork\", configuration = { adReady = true } }]\n",
        "Bad.toml", "Bad");
    // Stops the test if the load succeeded, because the next line reads the error text.
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find("AdNetworkInfo has no field \"adReady\""), std::string::npos) << bad.error();
}

// The texts are compared exactly, separators included: Game_Play has an underscore where Cross
// Promotion has a space. Renaming a constant in code is free, but changing its text fails here.
TEST(AdVocabulary, AnalyticsNames) {
    const std::vector<std::pair<std::string, std::string>> names = {
        {Constants::GA_CATEGORY_TYPE_GAMEPLAY, "Game_Play"},
        {Constants::GA_CATEGORY_TYPE_ENGAGEMENT, "Engagement"},
        {Constants::GA_CATEGORY_TYPE_MONETIZATION, "Monetization"},
        {Constants::GA_CATEGORY_TYPE_CROSSPROMO, "Cross Promotion"},
        {Constants::GA_CATEGORY_TYPE_NETWORKING, "Networking"},
        {Constants::GA_CATEGORY_TYPE_IAP, "IAP"},
        {Constants::GA_CATEGORY_TYPE_QUILLET, "Quillet"},
        {Constants::GA_ACTION_TYPE_IAP_STORE, "Store"},
        {Constants::GA_ACTION_TYPE_IAP_PURCHASE, "Purchase Dialog"},
        {Constants::GA_ACTION_TYPE_IAP_SUCCESS, "Purchase Successful"},
        {Constants::GA_ACTION_TYPE_SHARE, "Share"},
        {Constants::GA_ACTION_TYPE_AD_REQUESTED, "Ad Requested"},
        {Constants::GA_ACTION_TYPE_AD_SHOWCALL, "Ad Show Call"},
        {Constants::GA_ACTION_TYPE_AD_FAILED, "Ad Failed"},
        {Constants::GA_ACTION_TYPE_AD_SERVED, "Ad Served"},
        {Constants::GA_ACTION_TYPE_AD_CLICKED, "Ad Clicked"},
        {Constants::GA_ACTION_TYPE_BUTTON, "Button"},
    };
    // A mismatch does not end the loop, so one run reports every name that differs.
    for (const auto& [actual, expected] : names) EXPECT_EQ(actual, expected);
}

}  // namespace
}  // namespace tb::game::test
