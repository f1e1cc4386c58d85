#pragma once
// The second network's adapter: banners, interstitials and rewarded videos.
// It starts the network itself. The network calls the handlers from a thread
// of its own: a handler writes its line there and hands every effect on game
// state (ready reports, the banner fall-through, reloads) to the main thread,
// where it is dropped if the adapter has gone meanwhile.
#include "ads/BaseAdNetwork.h"
#include "platform/ads/admob_sdk.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace tb::game {

class AdmobMethods : public BaseAdNetwork {
public:
    static const char* className() { return "AdmobMethods"; }
    static void describe(ScriptClass<AdmobMethods>& c) {
        c.field("configuration", &AdmobMethods::configuration)
            .field("appID", &AdmobMethods::appID)
            .field("androidID", &AdmobMethods::androidID)
            .field("iOSID", &AdmobMethods::iOSID)
            .field("WP8ID", &AdmobMethods::WP8ID);
    }

    static constexpr const char* AD_TAG = "AdMob >> ";
    static constexpr eAdsNetwork adNetwork = eAdsNetwork::ADMOB;

    // Scene data: the account's identifiers, never logged.
    std::string appID;
    std::string androidID;
    std::string iOSID, WP8ID;  // other platforms: unread

    // Owned state
    std::string id;
    std::shared_ptr<sdk::BannerView> bannerView;
    std::shared_ptr<sdk::InterstitialAd> interstitialAd;
    std::shared_ptr<sdk::RewardBasedVideoAd> rewardBasedVideo;

    void InitNetwork() override;
    void ShowAd() override;
    void HideAd() override;
    eAdsNetwork GetAdNetworkInfo() override { return adNetwork; }

    void awake() override;
    void onDestroy() override;
    ~AdmobMethods() override;

    // Handlers; called on the network's thread.
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const sdk::AdFailedToLoadEventArgs& args);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const sdk::AdFailedToLoadEventArgs& args);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const sdk::AdFailedToLoadEventArgs& args);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const sdk::Reward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

    void RewardUser();

    // Whether the adapter still takes events; shared with every handler the
    // network holds, which may outlive the adapter.
    struct Lifeline {
        std::mutex calling;  // held while a handler runs; the adapter's end waits for it
        std::atomic<bool> alive{true};
    };

private:
    sdk::AdMob& sdk() const;
    void createInterstitial();
    template <class Event, class... Args>
    void listen(Event& event, void (AdmobMethods::*handler)(Args...));
    void onMainThread(std::function<void()> effect);
    void logDirect(const std::string& line);
    void logManager(const std::string& text);
    void endLife();

    std::shared_ptr<Lifeline> lifeline_ = std::make_shared<Lifeline>();
    Log* log_ = nullptr;
    MainQueue* mainQueue_ = nullptr;
};

}  // namespace tb::game
