/*
 * Declares an adapter that stands between one placement and the SDK: the overridden operations
 * carry the manager's requests out, and the event handlers carry results back. The handlers take
 * effect between onEnable and onDisable, which are linked by the stored ids, so the handler list,
 * both methods and the slot count have to change together.
 */
#pragma once
// The first network's adapter: caches interstitials and rewarded videos at the
// network's named locations, shows them when the manager asks, reports cached
// ads, caches again after a close, and logs every network event. The network
// calls back on the main thread.
#include "ads/BaseAdNetwork.h"
#include "platform/ads/chartboost_sdk.h"

#include <array>
#include <string>

namespace tb::game {

class ChartboostMethods : public BaseAdNetwork {
public:
    static const char* className() { return "ChartboostMethods"; }
    // Being static, this hides the base's describe instead of extending it, so the inherited
    // configuration field is listed again here.
    static void describe(ScriptClass<ChartboostMethods>& c) {
        c.field("configuration", &ChartboostMethods::configuration);
    }

    static constexpr const char* AD_TAG = "Chartboost >> ";
    // These two strings are handed to the SDK as location names, so changing one changes which
    // location is cached and shown.
    static constexpr const char* AD_MONETIZATION_PLACEMEMT = "cb_rev_loop";
    static constexpr const char* AD_CROSSPROMO_PLACEMEMT = "cb_end_loop";

    void InitNetwork() override;
    void ShowAd() override;
    void HideAd() override;
    // Fixed for the class. The manager matches it together with the placement's game state when a
    // cache is reported.
    eAdsNetwork GetAdNetworkInfo() override { return eAdsNetwork::CHARTBOOST; }

    void onEnable() override;
    void onDisable() override;

    // The network's events
    void didFailToLoadInterstitial(const sdk::Location& location, sdk::CacheError error);
    void didDismissInterstitial(const sdk::Location& location);
    void didCloseInterstitial(const sdk::Location& location);
    void didClickInterstitial(const sdk::Location& location);
    void didCacheInterstitial(const sdk::Location& location);
    // The handlers returning bool give the network an answer; onEnable picks its wrapper by this
    // return type, so changing it changes how the handler is called.
    bool shouldDisplayInterstitial(const sdk::Location& location);
    void didDisplayInterstitial(const sdk::Location& location);
    void didFailToLoadMoreApps(const sdk::Location& location, sdk::CacheError error);
    void didDismissMoreApps(const sdk::Location& location);
    void didCloseMoreApps(const sdk::Location& location);
    void didClickMoreApps(const sdk::Location& location);
    void didCacheMoreApps(const sdk::Location& location);
    bool shouldDisplayMoreApps(const sdk::Location& location);
    void didDisplayMoreApps(const sdk::Location& location);
    void didFailToLoadRewardedVideo(const sdk::Location& location, sdk::CacheError error);
    void didDismissRewardedVideo(const sdk::Location& location);
    void didCloseRewardedVideo(const sdk::Location& location);
    void didClickRewardedVideo(const sdk::Location& location);
    void didCacheRewardedVideo(const sdk::Location& location);
    bool shouldDisplayRewardedVideo(const sdk::Location& location);
    void didCompleteRewardedVideo(const sdk::Location& location, int reward);
    void didDisplayRewardedVideo(const sdk::Location& location);
    void didCacheInPlay(const sdk::Location& location);
    void didFailToLoadInPlay(const sdk::Location& location, sdk::CacheError error);
    void didPauseClickForConfirmation();
    void willDisplayVideo(const sdk::Location& location);

    void RewardUSer();

private:
    sdk::Chartboost& sdk() const;
    sdk::Location placementLocation() const;  // interstitials: by the placement's purpose
    static void log(const std::string& text);

    // Must be at least the number of registrations in onEnable, currently 26, using slots 0 to 25.
    // The index isn't checked there.
    static constexpr std::size_t kEventCount = 26;
    // Ids in registration order, all zero until the first onEnable.
    std::array<int, kEventCount> handlerIds_{};
};

}  // namespace tb::game
