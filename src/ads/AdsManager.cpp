/*
 * Picks which advert to show and when, working through lists of network adapters held by one
 * registered manager. At start the lists are sorted and the ads-free switch is loaded before any
 * network is initialised. After that, adapters report caches and failures back, and those reports
 * decide what a later show request finds. Nearly all state is class-wide, so the static operations
 * also work with no manager registered, where they see empty lists. A reward callback is parked
 * while its video is on screen and is run or dropped by the adapters' completion and close events.
 */
#include "ads/AdsManager.h"

#include "platform/ads/ad_networks.h"
#include "platform/core/world.h"
#include "platform/device/settings.h"

#include <utility>

namespace tb::game {

namespace {
const std::string kLogPrefix = "Vantalo >> ";
const AdsManager::Placements kNoPlacements;

// Stands in an empty list for a null pointer, so the loops below run zero times before start() and
// after unregister() and need no null checks of their own.
const AdsManager::Placements& listOf(const AdsManager::Placements* list) { return list ? *list : kNoPlacements; }
}  // namespace

void AdsManager::describe(ScriptClass<AdsManager>& c) {
    c.field("showDebugLogs", &AdsManager::showDebugLogs)
        .field("bannerAdPosition", &AdsManager::bannerAdPosition)
        .field("androidBannerAds", &AdsManager::androidBannerAds)
        .field("androidInterstitialAds", &AdsManager::androidInterstitialAds)
        .field("iOSBannerAds", &AdsManager::iOSBannerAds)
        .field("iOSInterstitialAds", &AdsManager::iOSInterstitialAds)
        .field("WP8BannerAds", &AdsManager::WP8BannerAds)
        .field("WP8InterstitialAds", &AdsManager::WP8InterstitialAds);
}

// ---- life

bool AdsManager::debugLogsWanted() const {
    // Just the exact words "on" and "off" override the scene; another value, such as "ON", falls
    // through to showDebugLogs.
    const std::string& forced = engine().settings().getString("ads.log");
    if (forced == "on") return true;
    if (forced == "off") return false;
    return showDebugLogs;
}

void AdsManager::awake() {
    isdebugEnabled = debugLogsWanted();
    // The first manager to wake registers itself and outlives scene loads. One from a later scene
    // finds _instance taken and has its whole game object destroyed, leaving the first one's lists
    // in use.
    if (!_instance) {
        _instance = this;
        gameObject().keepAcrossLoads();
    } else if (_instance != this) {
        world().destroy(gameObject());
    }
}

void AdsManager::start() {
    if (_instance != this) return;  // a later copy, going away at the end of this frame
    // The order matters from here. InitAdNetworks reads the lists through these pointers,
    // initialises the front banner, which SortAdPriorities must have put there, and returns at
    // once if CheckIsAdsFreeEnabled has turned adverts off.
    bannerAds = &androidBannerAds;
    interstitialAds = &androidInterstitialAds;
    bannerAdGravity = bannerAdPosition;
    isdebugEnabled = debugLogsWanted();
    SortAdPriorities();
    CheckIsAdsFreeEnabled();
    InitAdNetworks();
}

void AdsManager::onDestroy() { unregister(); }

// The engine tears down without hooks when it ends, so the destructor also
// lets go; a later engine in the same process (tests) starts afresh.
AdsManager::~AdsManager() { unregister(); }

void AdsManager::unregister() {
    // Reached from both onDestroy and the destructor. The first call clears _instance, so the
    // second returns here; a duplicate manager also returns here and leaves the registered one's
    // state alone.
    if (_instance != this) return;
    _instance = nullptr;
    // These point into this object's own vectors and would dangle once it is gone.
    bannerAds = nullptr;
    interstitialAds = nullptr;
    bannerAdGravity = eBannerAdPosition::TOP;
    gameState_ = lastGameState_ = eGameStates::NONE;
    activeBannerAd_ = eAdsNetwork::NONE;
    isAdsFreeEnabled = false;
    isSuperCrossPromoEnabled = false;
    isdebugEnabled = false;
    // Dropped without being run: a reward must not fire into a scene or engine that has ended.
    rewardWaiting_ = nullptr;
}

// Exactly n passes of neighbour swaps: stable, so equal priorities keep the
// scene's order.
void AdsManager::SortAdPriorities() {
    for (Placements* list : {&androidBannerAds, &androidInterstitialAds}) {
        const std::size_t n = list->size();
        if (n < 2) continue;
        // The lowest adPriority ends up first. Priorities 3, 1, 2 become 1, 3, 2 and then 1, 2, 3
        // within the first pass; later passes change nothing. The strict comparison is what leaves
        // equal priorities unswapped.
        for (std::size_t pass = 0; pass < n; ++pass)
            for (std::size_t j = 0; j + 1 < n; ++j)
                if ((*list)[j]->configuration.adPriority > (*list)[j + 1]->configuration.adPriority)
                    std::swap((*list)[j], (*list)[j + 1]);
    }
}

void AdsManager::InitAdNetworks() {
    if (IsAdsFree()) return;
    LogDebug("Initializing Ads!");
    // Banners are started one at a time: just the front one here, and the next in line when
    // SetBannerAdFailed reports a failure.
    if (!listOf(bannerAds).empty()) {
        BaseAdNetwork& first = *listOf(bannerAds).front();
        first.InitNetwork();
        // What is remembered is the network, not the placement, so showing and hiding look up the
        // first banner of that network.
        activeBannerAd_ = first.GetAdNetworkInfo();
    }
    // Interstitials are all started up front, because the choice among them is made at show time
    // by which one is ready.
    for (const CompRef<BaseAdNetwork>& placement : listOf(interstitialAds)) {
        LogDebug("Initializing Interstitial Ads of " + GetAdNetworkName(placement->GetAdNetworkInfo()));
        placement->InitNetwork();
    }
}

// ---- interstitials

void AdsManager::ShowGameStateAd(eGameStates gameState) {
    LogDebug("ShowGameStateAd called for State = " + gameStateIdentifier(gameState));
    // Saved before the overwrite. Asking for the same state twice in a row makes both values
    // equal. Both change even when adverts are off, since that check comes later, in
    // ShowInterstitialAd.
    lastGameState_ = gameState_;
    gameState_ = gameState;
    ShowAds();
}

void AdsManager::ShowAds() { ShowInterstitialAd(); }

void AdsManager::ShowInterstitialAd() {
    if (IsAdsFree()) return;
    LogDebug("ShowInterstitialAd called for State = " + gameStateIdentifier(gameState_));
    for (const CompRef<BaseAdNetwork>& ref : listOf(interstitialAds)) {
        BaseAdNetwork& placement = *ref;
        // The list is in priority order, so the first match wins. With two GAMEOVER placements of
        // priority 1 and 2, the second is shown if just that one is ready.
        if (placement.configuration.showThisAdAt != gameState_ || !placement.configuration.AdReady()) continue;
        placement.ShowAd();
        LogDebug("ShowInterstitialAd " + GetAdNetworkName(placement.GetAdNetworkInfo()) + " " +
                 GetAdTypeName(placement.configuration.adType) +
                 " showing for State = " + GetGameStateName(gameState_));
        // Uses up the readiness: the placement is passed over until its adapter reports a new
        // cache through SetInterstitialAdReady.
        placement.configuration.AdReady(false);
        return;
    }
    LogDebug("ShowInterstitialAd Ad not ready for State = " + gameStateIdentifier(gameState_));
}

// A placement may be marked ready without a video to show (the first network
// reports every cache to every adapter; a video show then caches instead), so
// what counts is whether a card really came up.
bool AdsManager::ShowRewardedVideo(std::function<void()> onWatched) {
    if (!_instance) return false;
    const sdk::AdScreen& screen = _instance->engine().ads().screen();
    // Refused before rewardWaiting_ is touched, so a second request can't replace the reward of
    // the video already on screen.
    if (screen.cardUp()) return false;
    // Stored before the show, so that a completion event finds it. With adverts off,
    // ShowInterstitialAd returns early, no card comes up and the callback is dropped again below.
    rewardWaiting_ = std::move(onWatched);
    ShowGameStateAd(eGameStates::INCENTIVE);
    if (screen.cardUp()) return true;
    rewardWaiting_ = nullptr;
    return false;
}

void AdsManager::onRewardedVideoCompleted() {
    // The callback is taken out and the slot emptied before it runs. A repeated completion then
    // finds nothing, and a callback that asks for another video can store a new reward without
    // having it wiped here. The explicit null is needed because a moved-from std::function has an
    // unspecified value.
    auto reward = std::move(rewardWaiting_);
    rewardWaiting_ = nullptr;
    if (reward) reward();
}

void AdsManager::onRewardedVideoClosed() { rewardWaiting_ = nullptr; }

void AdsManager::SetInterstitialAdReady(eGameStates gameState, eAdsNetwork adNetwork) {
    for (const CompRef<BaseAdNetwork>& ref : listOf(interstitialAds)) {
        BaseAdNetwork& placement = *ref;
        // State and network together identify a placement; the search ends at the first match.
        if (placement.configuration.showThisAdAt != gameState || placement.GetAdNetworkInfo() != adNetwork) continue;
        LogDebug("InterstitialAdReady of " + GetAdNetworkName(adNetwork) + " " +
                 GetAdTypeName(placement.configuration.adType) + " for State = " + GetGameStateName(gameState));
        placement.configuration.AdReady(true);
        return;
    }
}

// ---- banners

void AdsManager::SetBannerAdFailed(eGameStates gameState, eAdsNetwork adNetwork) {
    const Placements& banners = listOf(bannerAds);
    for (std::size_t i = 0; i < banners.size(); ++i) {
        BaseAdNetwork& placement = *banners[i];
        if (placement.configuration.showThisAdAt != gameState || placement.GetAdNetworkInfo() != adNetwork) continue;
        LogDebug("BannerAdFailed of " + GetAdNetworkName(adNetwork) + " " +
                 GetAdTypeName(placement.configuration.adType) + " for State = " + GetGameStateName(gameState));
        placement.configuration.AdFailedToLoad(true);
        // With banners A, B and C, a failure of B starts C and makes its network the active one.
        // After the last banner there is nothing to move to, and the active network stays as it
        // was.
        if (i + 1 < banners.size()) {
            BaseAdNetwork& next = *banners[i + 1];
            next.InitNetwork();
            activeBannerAd_ = next.GetAdNetworkInfo();
        }
        return;
    }
}

void AdsManager::ShowBannerAd() {
    if (IsAdsFree()) return;
    LogDebug("ShowBannerAd called for Ad Network = " + GetAdNetworkName(activeBannerAd_));
    // Hides the active network's banner first, so each show starts from a hidden one.
    HideBannerAd();
    for (const CompRef<BaseAdNetwork>& ref : listOf(bannerAds)) {
        BaseAdNetwork& placement = *ref;
        if (placement.GetAdNetworkInfo() != activeBannerAd_) continue;
        placement.ShowAd();
        LogDebug("ShowBannerAd Showing" + GetAdNetworkName(activeBannerAd_) + " " +
                 GetAdTypeName(placement.configuration.adType));
        return;
    }
}

void AdsManager::HideBannerAd() {
    // No ads-free check here, on purpose for the caller below: SetAdsFreeModeEnabled turns the
    // switch on first and then needs the banner taken down.
    LogDebug("HideBannerAd called for Ad Network = " + GetAdNetworkName(activeBannerAd_));
    for (const CompRef<BaseAdNetwork>& ref : listOf(bannerAds)) {
        BaseAdNetwork& placement = *ref;
        if (placement.GetAdNetworkInfo() != activeBannerAd_) continue;
        placement.HideAd();
        LogDebug("HideBannerAd hidding" + GetAdNetworkName(activeBannerAd_) + " " +
                 GetAdTypeName(placement.configuration.adType));
        return;
    }
}

// ---- the ads-free switch

void AdsManager::CheckIsAdsFreeEnabled() {
    // Just a stored 1 counts as ads-free; with no registered manager the preferences can't be read
    // and the switch goes off.
    if (_instance && _instance->prefs().getInt("AdsManager_IsAdsFree", 0) == 1) {
        IsAdsFree(true);
        LogDebug("IsAdsFree Enabled!");
    } else {
        IsAdsFree(false);
    }
}

void AdsManager::SetAdsFreeModeEnabled() {
    if (IsAdsFree()) return;
    // Set before the banner is hidden and the preference written, so show requests are refused
    // from this point on.
    IsAdsFree(true);
    HideBannerAd();
    if (_instance) {
        // Saved at once, so that CheckIsAdsFreeEnabled finds it at the next start. Without a
        // registered manager the switch holds in memory alone.
        _instance->prefs().setInt("AdsManager_IsAdsFree", 1);
        _instance->engine().savePrefs();
    }
    LogDebug("IsAdsFree Enabled!");
}

// ---- log

void AdsManager::LogDebug(std::string_view message) {
    if (_instance) LogDebug(_instance->log(), message);
}

void AdsManager::LogDebug(Log& log, std::string_view message) {
    // Tested after the caller has built its text, so the cost of composing a message is paid even
    // with logging off.
    if (isdebugEnabled) log.info(kLogPrefix + std::string(message));
}

void AdsManager::LogErrorDebug(std::string_view message) {
    if (isdebugEnabled && _instance) _instance->log().error(kLogPrefix + std::string(message));
}

// ---- display names

std::string AdsManager::GetAdNetworkName(eAdsNetwork network) {
    // Used for log text. A network added to the enum without a case here is logged as "Dummy", as
    // NONE is.
    switch (network) {
        case eAdsNetwork::ADMOB: return "AdMob";
        case eAdsNetwork::CHARTBOOST: return "Chartboost";
        case eAdsNetwork::HEYZAP: return "HeyZap";
        case eAdsNetwork::APPLOVIN: return "Applovin";
        case eAdsNetwork::REVMOB: return "Revmob";
        case eAdsNetwork::PELMORAADS: return "PelmoraAds";
        case eAdsNetwork::FACEBOOK: return "Facebook";
        default: return "Dummy";
    }
}

std::string AdsManager::GetAdTypeName(eAdsType type) {
    switch (type) {
        case eAdsType::BANNER: return "Banner Ad";
        case eAdsType::INTERSTITIAL: return "Interstitial Ad";
        case eAdsType::VIDEO: return "Video Ad";
        default: return "Dummy";
    }
}

std::string AdsManager::GetGameStateName(eGameStates state) {
    switch (state) {
        case eGameStates::MAINMENU: return "Main Menu";
        case eGameStates::GAMEPLAY: return "Game Play";
        case eGameStates::GAMEOVER: return "Game Over";
        case eGameStates::INCENTIVE: return "Incentive";
        default: return "Dummy";
    }
}

}  // namespace tb::game
