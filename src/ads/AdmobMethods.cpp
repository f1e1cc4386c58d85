/*
 * Drives one placement's banner, interstitial or rewarded video, chosen by `configuration.adType`.
 * InitNetwork starts the network, creates or fetches the ad object, attaches handlers through
 * `listen` and asks for a load; ShowAd and HideAd then act on that object. Events arrive on the
 * network's thread, where handlers log and pass any effect to `onMainThread`, which reports to
 * AdsManager or loads the next ad. Both routes test the shared lifeline before touching the
 * adapter, and `endLife` closes it.
 */
#include "ads/AdmobMethods.h"

#include "ads/AdsManager.h"
#include "platform/ads/ad_networks.h"
#include "platform/core/world.h"

#include <fmt/format.h>

namespace tb::game {

sdk::AdMob& AdmobMethods::sdk() const { return engine().ads().admob(); }

void AdmobMethods::awake() {
    // Fetched once here so that handlers on the network's thread use stored pointers instead of
    // asking the engine. Until this has run both are null, and log lines and queued effects are
    // silently dropped.
    log_ = &log();
    mainQueue_ = &engine().mainQueue();
}

void AdmobMethods::onDestroy() {
    // The lifeline ends first, so an event raised while the interstitial is being destroyed finds
    // the adapter closed and is ignored.
    endLife();
    if (interstitialAd) interstitialAd->destroy();
}

// Covers an adapter destroyed without onDestroy; after onDestroy the second call merely stores
// false again. The body runs before the members go, so `lifeline_` is still valid.
AdmobMethods::~AdmobMethods() { endLife(); }

// Waits for a handler that is running now, so none runs on a gone adapter.
void AdmobMethods::endLife() {
    // Must not be reached from inside a handler: that thread already holds this mutex, which is
    // not recursive.
    std::lock_guard lock(lifeline_->calling);
    lifeline_->alive = false;
}

// `Args` comes from the handler's signature, so an argument taken by const reference is passed on
// without a copy.
template <class Event, class... Args>
void AdmobMethods::listen(Event& event, void (AdmobMethods::*handler)(Args...)) {
    // The network's copy of the closure holds the lifeline only weakly and `this` as a bare
    // pointer. `this` is used only once `alive` has been seen true under the lock. `line` is
    // declared before the guard, so the mutex is released before the last reference to it can go.
    std::weak_ptr<Lifeline> weak = lifeline_;
    event.add([weak, this, handler](Args... args) {
        auto line = weak.lock();
        if (!line) return;
        std::lock_guard lock(line->calling);
        if (line->alive) (this->*handler)(args...);
    });
}

// Effects on game state run at the next frame start, on the main thread; the
// lifeline is checked there, where the adapter is also destroyed.
void AdmobMethods::onMainThread(std::function<void()> effect) {
    if (!mainQueue_) return;
    // The queued task owns a share of the lifeline, so `alive` can still be read after the adapter
    // has been destroyed; `this` is touched only after that test.
    mainQueue_->post([line = lifeline_, effect = std::move(effect), this] {
        if (!line->alive) return;
        world().guarded(*this, "network event", effect);
    });
}

void AdmobMethods::logDirect(const std::string& line) {
    if (log_) log_->info(line);
}

void AdmobMethods::logManager(const std::string& text) {
    if (log_) AdsManager::LogDebug(*log_, AD_TAG + text);
}

// ---- placement operations

void AdmobMethods::InitNetwork() {
    // Set before any ad object is made: the banner, the interstitial and the video load all read
    // `id`.
    id = androidID;
    sdk().initialize(appID);
    const sdk::AdRequest request = sdk::AdRequest::Builder().build();
    // The edge is read once, when the banner is created, so a later change of `bannerAdGravity`
    // does not move a banner already made here.
    const sdk::AdPosition edge =
        AdsManager::bannerAdGravity == eBannerAdPosition::BOTTOM ? sdk::AdPosition::Bottom : sdk::AdPosition::Top;
    switch (configuration.adType) {
        case eAdsType::BANNER:
            logManager("InitNetwork Banner");
            // A repeated InitNetwork replaces the banner, so the old view is destroyed before its
            // pointer is overwritten.
            if (bannerView) bannerView->destroy();
            bannerView = sdk().createBanner(id, sdk::AdSize::SmartBanner, edge);
            // Handlers are attached before `loadAd`, since a result reported before they were in
            // place would be missed.
            listen(bannerView->OnAdLoaded, &AdmobMethods::HandleAdLoaded);
            listen(bannerView->OnAdFailedToLoad, &AdmobMethods::HandleAdFailedToLoad);
            listen(bannerView->OnAdOpening, &AdmobMethods::HandleAdOpened);
            listen(bannerView->OnAdClosed, &AdmobMethods::HandleAdClosed);
            listen(bannerView->OnAdLeavingApplication, &AdmobMethods::HandleAdLeftApplication);
            bannerView->loadAd(request);
            bannerView->show();
            break;
        case eAdsType::INTERSTITIAL:
            logManager("InitNetwork Interstitial");
            createInterstitial();
            break;
        case eAdsType::VIDEO:
            logManager("InitNetwork Video");
            // Fetched from the network rather than created for this placement, so the unit
            // identifier goes in with `loadAd`, and the adapter never destroys the object.
            rewardBasedVideo = sdk().rewardBasedVideo();
            listen(rewardBasedVideo->OnAdLoaded, &AdmobMethods::HandleRewardBasedVideoLoaded);
            listen(rewardBasedVideo->OnAdFailedToLoad, &AdmobMethods::HandleRewardBasedVideoFailedToLoad);
            listen(rewardBasedVideo->OnAdOpening, &AdmobMethods::HandleRewardBasedVideoOpened);
            listen(rewardBasedVideo->OnAdStarted, &AdmobMethods::HandleRewardBasedVideoStarted);
            listen(rewardBasedVideo->OnAdRewarded, &AdmobMethods::HandleRewardBasedVideoRewarded);
            listen(rewardBasedVideo->OnAdClosed, &AdmobMethods::HandleRewardBasedVideoClosed);
            listen(rewardBasedVideo->OnAdLeavingApplication, &AdmobMethods::HandleRewardBasedVideoLeftApplication);
            rewardBasedVideo->loadAd(request, id);
            break;
    }
}

// A fresh interstitial for `id` with the five handlers, loading.
void AdmobMethods::createInterstitial() {
    // Runs from InitNetwork and again after each close. The previous ad is destroyed first, so the
    // adapter holds one interstitial at a time.
    if (interstitialAd) interstitialAd->destroy();
    interstitialAd = sdk().createInterstitial(id);
    listen(interstitialAd->OnAdLoaded, &AdmobMethods::HandleInterstitialLoaded);
    listen(interstitialAd->OnAdFailedToLoad, &AdmobMethods::HandleInterstitialFailedToLoad);
    listen(interstitialAd->OnAdOpening, &AdmobMethods::HandleInterstitialOpened);
    listen(interstitialAd->OnAdClosed, &AdmobMethods::HandleInterstitialClosed);
    listen(interstitialAd->OnAdLeavingApplication, &AdmobMethods::HandleInterstitialLeftApplication);
    interstitialAd->loadAd(sdk::AdRequest::Builder().build());
}

void AdmobMethods::ShowAd() {
    switch (configuration.adType) {
        case eAdsType::BANNER:
            logManager("ShowAd Banner");
            if (bannerView) bannerView->show();
            break;
        case eAdsType::INTERSTITIAL:
            logManager("ShowAd Interstitial");
            // An interstitial that is still loading is skipped, not queued: the request is lost
            // and the caller must ask again.
            if (interstitialAd && interstitialAd->isLoaded()) interstitialAd->show();
            break;
        case eAdsType::VIDEO:
            logManager("ShowAd Video");
            if (rewardBasedVideo) rewardBasedVideo->show();
            break;
    }
}

void AdmobMethods::HideAd() {
    switch (configuration.adType) {
        case eAdsType::BANNER:
            logManager("HideAd Banner");
            if (bannerView) bannerView->hide();
            break;
        // Only a banner can be taken down from here; for the two full-screen kinds the call just
        // leaves a log line.
        case eAdsType::INTERSTITIAL: logManager("HideAd Interstitial"); break;
        case eAdsType::VIDEO: logManager("HideAd Video"); break;
    }
}

// ---- handlers (network thread)

void AdmobMethods::HandleAdLoaded() { logDirect("HandleAdLoaded event received."); }

void AdmobMethods::HandleAdFailedToLoad(const sdk::AdFailedToLoadEventArgs& args) {
    logManager("Banner Failed to load: " + args.message);
    // The state is copied now, so the queued effect needs nothing from the adapter; `adNetwork` is
    // a static constant and needs no capture.
    const eGameStates state = configuration.showThisAdAt;
    onMainThread([state] { AdsManager::SetBannerAdFailed(state, adNetwork); });
}

void AdmobMethods::HandleAdOpened() { logDirect("HandleAdOpened event received"); }

void AdmobMethods::HandleAdClosed() {}

void AdmobMethods::HandleAdLeftApplication() { logManager("BannerAdLeftApplication event received."); }

void AdmobMethods::HandleInterstitialLoaded() {
    logManager("InterstitialAdLoaded event received.");
    const eGameStates state = configuration.showThisAdAt;
    onMainThread([state] { AdsManager::SetInterstitialAdReady(state, adNetwork); });
}

void AdmobMethods::HandleInterstitialFailedToLoad(const sdk::AdFailedToLoadEventArgs& args) {
    // Only logged: the placement is not reported ready, and no new load is requested here.
    logManager("Interstitial Failed to load: " + args.message);
}

void AdmobMethods::HandleInterstitialOpened() { logManager("InterstitialAdOpened event received."); }

void AdmobMethods::HandleInterstitialClosed() {
    logManager("InterstitialAdClosed event received.");
    // The replacement waits for the main thread because `createInterstitial` destroys the very ad
    // whose close event is still running this handler.
    onMainThread([this] {
        id = androidID;
        createInterstitial();
    });
}

void AdmobMethods::HandleInterstitialLeftApplication() { logManager("InterstitialAdLeftApplication event received."); }

void AdmobMethods::HandleRewardBasedVideoLoaded() {
    logDirect("HandleRewardBasedVideoLoaded event received.");
    const eGameStates state = configuration.showThisAdAt;
    // A loaded video is reported through the interstitial call, since the manager chooses rewarded
    // videos like interstitials of their state.
    onMainThread([state] { AdsManager::SetInterstitialAdReady(state, adNetwork); });
}

void AdmobMethods::HandleRewardBasedVideoFailedToLoad(const sdk::AdFailedToLoadEventArgs& args) {
    logDirect("HandleRewardBasedVideoFailedToLoad event received with message: " + args.message);
}

void AdmobMethods::HandleRewardBasedVideoOpened() { logDirect("HandleRewardBasedVideoOpened event received"); }

void AdmobMethods::HandleRewardBasedVideoStarted() { logDirect("HandleRewardBasedVideoStarted event received"); }

void AdmobMethods::HandleRewardBasedVideoRewarded(const sdk::Reward& reward) {
    // Amount and type reach only the log; what the player gains is the callback waiting in the
    // manager.
    logDirect(fmt::format("HandleRewardBasedVideoRewarded event received for {} {}", reward.amount, reward.type));
    onMainThread([this] { RewardUser(); });
}

void AdmobMethods::HandleRewardBasedVideoClosed() {
    logDirect("HandleRewardBasedVideoClosed event received");
    // Queued after the reward's hand-over, if there was one: a reward still
    // waiting now was not earned.
    onMainThread([this] {
        // Asks for the next video under the same identifier, then tells the manager of the close.
        // Without a manager in the world the reload still happens.
        if (rewardBasedVideo) rewardBasedVideo->loadAd(sdk::AdRequest::Builder().build(), id);
        if (AdsManager* manager = world().findObjectOfType<AdsManager>()) manager->onRewardedVideoClosed();
    });
}

void AdmobMethods::HandleRewardBasedVideoLeftApplication() {
    logDirect("HandleRewardBasedVideoLeftApplication event received");
}

void AdmobMethods::RewardUser() {
    if (AdsManager* manager = world().findObjectOfType<AdsManager>()) manager->onRewardedVideoCompleted();
}

}  // namespace tb::game
