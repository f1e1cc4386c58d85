#pragma once
// The single ad manager: keeps the banner and interstitial placements in
// priority order, initialises them, shows the first ready interstitial of a
// requested game state, shows and hides the active banner, moves to the next
// banner network when one fails, and keeps the ads-free switch. The first
// manager to wake survives every scene load; screens reach it only through
// its static operations.
#include "ads/AdEnums.h"
#include "ads/BaseAdNetwork.h"
#include "platform/engine/script.h"

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tb::game {

class AdsManager : public Script {
public:
    static const char* className() { return "AdsManager"; }
    static void describe(ScriptClass<AdsManager>& c);

    using Placements = std::vector<CompRef<BaseAdNetwork>>;

    // Scene data
    bool showDebugLogs = false;
    eBannerAdPosition bannerAdPosition = eBannerAdPosition::TOP;
    Placements androidBannerAds;
    Placements androidInterstitialAds;
    Placements iOSBannerAds, iOSInterstitialAds, WP8BannerAds, WP8InterstitialAds;  // other platforms: unread

    // Class-wide state. The lists are the registered manager's own arrays,
    // sorted in place; null before start-up (an empty list).
    static inline Placements* bannerAds = nullptr;
    static inline Placements* interstitialAds = nullptr;
    static inline eBannerAdPosition bannerAdGravity = eBannerAdPosition::TOP;
    static eGameStates gameState() { return gameState_; }
    static eGameStates lastGameState() { return lastGameState_; }
    static eAdsNetwork activeBannerAd() { return activeBannerAd_; }
    static inline bool isAdsFreeEnabled = false;
    static bool IsAdsFree() { return isAdsFreeEnabled; }
    static void IsAdsFree(bool value) { isAdsFreeEnabled = value; }
    static inline bool isSuperCrossPromoEnabled = false;
    static bool IsSuperCrossPromo() { return isSuperCrossPromoEnabled; }
    static void IsSuperCrossPromo(bool value) { isSuperCrossPromoEnabled = value; }
    // Read by adapters' handlers on the second network's thread, hence atomic.
    static inline std::atomic<bool> isdebugEnabled{false};

    // What screens call
    static void ShowGameStateAd(eGameStates gameState);
    static void ShowBannerAd();
    static void HideBannerAd();
    // A reward button's request: the rewarded video of `INCENTIVE`, chosen
    // like an interstitial of that state. `onWatched` runs once, on the main
    // thread, when that video has been watched to its end; it is dropped when
    // the video closes early. False, and nothing waits, when no video came on
    // screen (none ready, or a card already up).
    static bool ShowRewardedVideo(std::function<void()> onWatched);

    // What adapters call
    static void SetInterstitialAdReady(eGameStates gameState, eAdsNetwork adNetwork);
    static void SetBannerAdFailed(eGameStates gameState, eAdsNetwork adNetwork);
    // Every adapter of a network hears each of its video events, so these
    // may come more than once for one video: the first completion grants.
    void onRewardedVideoCompleted();
    void onRewardedVideoClosed();

    // The ads-free switch
    static void CheckIsAdsFreeEnabled();
    static void SetAdsFreeModeEnabled();

    static void LogDebug(std::string_view message);
    // The same line to a given log: for handlers running off the main thread,
    // which must not look at the registered manager.
    static void LogDebug(Log& log, std::string_view message);

    static std::string GetAdNetworkName(eAdsNetwork network);
    static std::string GetAdTypeName(eAdsType type);
    static std::string GetGameStateName(eGameStates state);

    void awake() override;
    void start() override;
    void onDestroy() override;
    ~AdsManager() override;

private:
    static void ShowAds();
    static void ShowInterstitialAd();
    static void LogErrorDebug(std::string_view message);
    static void LogMessage(std::string_view) {}
    void SortAdPriorities();
    void InitAdNetworks();

    bool debugLogsWanted() const;  // showDebugLogs unless the "ads.log" setting says otherwise
    void unregister();

    static inline eGameStates gameState_ = eGameStates::NONE;
    static inline eGameStates lastGameState_ = eGameStates::NONE;
    static inline eAdsNetwork activeBannerAd_ = eAdsNetwork::NONE;
    static inline AdsManager* _instance = nullptr;
    static inline std::function<void()> rewardWaiting_;  // what the video on screen grants when watched
};

}  // namespace tb::game
