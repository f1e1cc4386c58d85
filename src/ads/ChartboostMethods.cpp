/*
 * Joins one scene placement to the Chartboost SDK in both directions. Going out, the manager's
 * calls are switched on the placement's configured type and become cache or show requests. Coming
 * back, onEnable subscribes a handler to each SDK event: cache events mark a placement ready in
 * AdsManager, close events request the next advert, and a completed video releases the waiting
 * reward. The remaining handlers just log or give consent to display. onDisable must undo the
 * subscriptions in the same order, because the two share an array of ids by position.
 */
#include "ads/ChartboostMethods.h"

#include "ads/AdsManager.h"
#include "platform/ads/ad_networks.h"
#include "platform/core/world.h"

#include <fmt/format.h>

#include <type_traits>

namespace tb::game {

using sdk::CacheError;
using sdk::Location;

sdk::Chartboost& ChartboostMethods::sdk() const { return engine().ads().chartboost(); }

// Cross-promotion placements use "cb_end_loop" and all other types use "cb_rev_loop". Rewarded
// videos don't come through here; they use the main menu location throughout, so the caching and
// showing calls agree on it.
Location ChartboostMethods::placementLocation() const {
    return Location::fromName(configuration.adNetworkType == eAdsNetworkType::CROSSPROMO ? AD_CROSSPROMO_PLACEMEMT
                                                                                         : AD_MONETIZATION_PLACEMEMT);
}

// Goes through the manager, which adds its own prefix and drops the line if debug logging is off
// or no manager is registered. A click is logged as "Vantalo >> Chartboost >>
// didClickInterstitial: " and the location name.
void ChartboostMethods::log(const std::string& text) { AdsManager::LogDebug(AD_TAG + text); }

// ---- placement operations

void ChartboostMethods::InitNetwork() {
    switch (configuration.adType) {
        // Banner placements are accepted but do nothing beyond logging, here and in ShowAd and
        // HideAd.
        case eAdsType::BANNER: log("InitNetwork Banner"); break;
        case eAdsType::INTERSTITIAL:
            log("InitNetwork Interstitial");
            // Nothing is requested from an SDK that isn't initialised yet; the call then ends with
            // the log line. When a request succeeds, didCacheInterstitial tells the manager.
            if (sdk().isInitialized()) sdk().cacheInterstitial(placementLocation());
            break;
        case eAdsType::VIDEO:
            log("InitNetwork Video");
            if (sdk().isInitialized()) sdk().cacheRewardedVideo(Location::mainMenu());
            break;
    }
}

void ChartboostMethods::ShowAd() {
    switch (configuration.adType) {
        case eAdsType::BANNER: log("ShowAd Banner"); break;
        case eAdsType::INTERSTITIAL:
            log("ShowAd Interstitial");
            // Shown without asking the SDK whether one is cached: the manager has already picked
            // this placement by its ready flag.
            sdk().showInterstitial(placementLocation());
            break;
        case eAdsType::VIDEO:
            log("ShowAd Video");
            // The ready flag alone isn't enough for a video, so the SDK is asked as well. With
            // none cached, this call fetches one for a later request and puts nothing on screen,
            // which ShowRewardedVideo notices by the missing card and answers with false.
            if (sdk().hasRewardedVideo(Location::mainMenu()))
                sdk().showRewardedVideo(Location::mainMenu());
            else
                sdk().cacheRewardedVideo(Location::mainMenu());
            break;
    }
}

void ChartboostMethods::HideAd() {
    switch (configuration.adType) {
        // No branch reaches the SDK: hiding has no effect on an advert from this adapter.
        case eAdsType::BANNER: log("HideAd Banner"); break;
        case eAdsType::INTERSTITIAL: log("HideAd Interstitial"); break;
        case eAdsType::VIDEO: log("HideAd Video"); break;
    }
}

// ---- registration: one handler per event, in a fixed order

void ChartboostMethods::onEnable() {
    sdk::ChartboostEvents& e = sdk().events;
    // A handler that stops on a missing reference does so with one log line,
    // as a hook would, instead of unwinding into the network.
    auto on = [this](auto member) {
        // Holds a bare pointer to this adapter, so the handlers must be removed in onDisable
        // before the object goes away. The arguments are taken by value, which gives the handler
        // its own copy of the location. An empty pack works too, as didPauseClickForConfirmation
        // needs.
        return [this, member](auto... args) {
            using R = decltype((this->*member)(args...));
            // The "should display" events expect an answer while the others return nothing, and a
            // void result can't be stored, hence two forms chosen at compile time.
            if constexpr (std::is_same_v<R, bool>) {
                // The answer if the handler is stopped midway: the network is still told to go
                // ahead, as the handlers themselves do.
                bool answer = true;
                world().guarded(*this, "network event", [&] { answer = (this->*member)(args...); });
                return answer;
            } else {
                world().guarded(*this, "network event", [&] { (this->*member)(args...); });
            }
        };
    };
    // The position in handlerIds_ is the sole record of which id belongs to which event.
    // didCloseInterstitial, third in line, gets slot 2, and onDisable must read slot 2 for that
    // same event. A new event therefore needs a line at the same place in both methods.
    std::size_t i = 0;
    handlerIds_[i++] = e.didFailToLoadInterstitial.add(on(&ChartboostMethods::didFailToLoadInterstitial));
    handlerIds_[i++] = e.didDismissInterstitial.add(on(&ChartboostMethods::didDismissInterstitial));
    handlerIds_[i++] = e.didCloseInterstitial.add(on(&ChartboostMethods::didCloseInterstitial));
    handlerIds_[i++] = e.didClickInterstitial.add(on(&ChartboostMethods::didClickInterstitial));
    // With didCacheRewardedVideo further down, one of the two events that make a placement ready
    // to be chosen.
    handlerIds_[i++] = e.didCacheInterstitial.add(on(&ChartboostMethods::didCacheInterstitial));
    handlerIds_[i++] = e.shouldDisplayInterstitial.add(on(&ChartboostMethods::shouldDisplayInterstitial));
    handlerIds_[i++] = e.didDisplayInterstitial.add(on(&ChartboostMethods::didDisplayInterstitial));
    handlerIds_[i++] = e.didFailToLoadMoreApps.add(on(&ChartboostMethods::didFailToLoadMoreApps));
    handlerIds_[i++] = e.didDismissMoreApps.add(on(&ChartboostMethods::didDismissMoreApps));
    handlerIds_[i++] = e.didCloseMoreApps.add(on(&ChartboostMethods::didCloseMoreApps));
    handlerIds_[i++] = e.didClickMoreApps.add(on(&ChartboostMethods::didClickMoreApps));
    handlerIds_[i++] = e.didCacheMoreApps.add(on(&ChartboostMethods::didCacheMoreApps));
    handlerIds_[i++] = e.shouldDisplayMoreApps.add(on(&ChartboostMethods::shouldDisplayMoreApps));
    handlerIds_[i++] = e.didDisplayMoreApps.add(on(&ChartboostMethods::didDisplayMoreApps));
    handlerIds_[i++] = e.didFailToLoadRewardedVideo.add(on(&ChartboostMethods::didFailToLoadRewardedVideo));
    handlerIds_[i++] = e.didDismissRewardedVideo.add(on(&ChartboostMethods::didDismissRewardedVideo));
    handlerIds_[i++] = e.didCloseRewardedVideo.add(on(&ChartboostMethods::didCloseRewardedVideo));
    handlerIds_[i++] = e.didClickRewardedVideo.add(on(&ChartboostMethods::didClickRewardedVideo));
    handlerIds_[i++] = e.didCacheRewardedVideo.add(on(&ChartboostMethods::didCacheRewardedVideo));
    handlerIds_[i++] = e.shouldDisplayRewardedVideo.add(on(&ChartboostMethods::shouldDisplayRewardedVideo));
    // Slot 20, and the one event that leads to a reward.
    handlerIds_[i++] = e.didCompleteRewardedVideo.add(on(&ChartboostMethods::didCompleteRewardedVideo));
    handlerIds_[i++] = e.didDisplayRewardedVideo.add(on(&ChartboostMethods::didDisplayRewardedVideo));
    handlerIds_[i++] = e.didCacheInPlay.add(on(&ChartboostMethods::didCacheInPlay));
    handlerIds_[i++] = e.didFailToLoadInPlay.add(on(&ChartboostMethods::didFailToLoadInPlay));
    handlerIds_[i++] = e.didPauseClickForConfirmation.add(on(&ChartboostMethods::didPauseClickForConfirmation));
    // Fills slot 25, the last of the 26. Another registration needs a larger kEventCount, or it
    // writes past the end of the array.
    handlerIds_[i++] = e.willDisplayVideo.add(on(&ChartboostMethods::willDisplayVideo));
}

void ChartboostMethods::onDisable() {
    sdk::ChartboostEvents& e = sdk().events;
    // Counts through the slots exactly as onEnable filled them. Swapping two lines would hand an
    // id to an event that didn't issue it and could leave a handler behind that points at this
    // adapter. The old ids stay in the array until the next onEnable overwrites them.
    std::size_t i = 0;
    e.didFailToLoadInterstitial.remove(handlerIds_[i++]);
    e.didDismissInterstitial.remove(handlerIds_[i++]);
    e.didCloseInterstitial.remove(handlerIds_[i++]);
    e.didClickInterstitial.remove(handlerIds_[i++]);
    e.didCacheInterstitial.remove(handlerIds_[i++]);
    e.shouldDisplayInterstitial.remove(handlerIds_[i++]);
    e.didDisplayInterstitial.remove(handlerIds_[i++]);
    e.didFailToLoadMoreApps.remove(handlerIds_[i++]);
    e.didDismissMoreApps.remove(handlerIds_[i++]);
    e.didCloseMoreApps.remove(handlerIds_[i++]);
    e.didClickMoreApps.remove(handlerIds_[i++]);
    e.didCacheMoreApps.remove(handlerIds_[i++]);
    e.shouldDisplayMoreApps.remove(handlerIds_[i++]);
    e.didDisplayMoreApps.remove(handlerIds_[i++]);
    e.didFailToLoadRewardedVideo.remove(handlerIds_[i++]);
    e.didDismissRewardedVideo.remove(handlerIds_[i++]);
    e.didCloseRewardedVideo.remove(handlerIds_[i++]);
    e.didClickRewardedVideo.remove(handlerIds_[i++]);
    e.didCacheRewardedVideo.remove(handlerIds_[i++]);
    e.shouldDisplayRewardedVideo.remove(handlerIds_[i++]);
    e.didCompleteRewardedVideo.remove(handlerIds_[i++]);
    e.didDisplayRewardedVideo.remove(handlerIds_[i++]);
    e.didCacheInPlay.remove(handlerIds_[i++]);
    e.didFailToLoadInPlay.remove(handlerIds_[i++]);
    e.didPauseClickForConfirmation.remove(handlerIds_[i++]);
    e.willDisplayVideo.remove(handlerIds_[i++]);
}

// ---- handlers

void ChartboostMethods::didFailToLoadInterstitial(const Location& location, CacheError error) {
    // A failed load isn't passed on: the placement's ready flag keeps its value and no new request
    // is made from here.
    log(fmt::format("didFailToLoadInterstitial: {0} at location {1}", sdk::cacheErrorName(error), location.name));
}
void ChartboostMethods::didDismissInterstitial(const Location& location) {
    log("didDismissInterstitial: " + location.name);
}
void ChartboostMethods::didCloseInterstitial(const Location& location) {
    log("didCloseInterstitial: " + location.name);
    // Refills for the next show, since the manager cleared the ready flag when it showed this one.
    // The request is for this adapter's own location, whichever location the event names.
    if (sdk().isInitialized()) sdk().cacheInterstitial(placementLocation());
}
void ChartboostMethods::didClickInterstitial(const Location& location) {
    log("didClickInterstitial: " + location.name);
}
void ChartboostMethods::didCacheInterstitial(const Location& location) {
    log("didCacheInterstitial: " + location.name);
    // Reports with this adapter's own game state and network. The event's location is logged but
    // not compared, so a cache at one location is also reported by adapters set up for another.
    AdsManager::SetInterstitialAdReady(configuration.showThisAdAt, GetAdNetworkInfo());
}
bool ChartboostMethods::shouldDisplayInterstitial(const Location& location) {
    log("shouldDisplayInterstitial: " + location.name);
    // Consent to display. The choice of moment was already made by the manager, so nothing is held
    // back here.
    return true;
}
void ChartboostMethods::didDisplayInterstitial(const Location& location) {
    log("didDisplayInterstitial: " + location.name);
}
void ChartboostMethods::didFailToLoadMoreApps(const Location& location, CacheError error) {
    // The "more apps" events are handled for the log alone; no method of this adapter requests
    // such a page.
    log(fmt::format("didFailToLoadMoreApps: {0} at location: {1}", sdk::cacheErrorName(error), location.name));
}
void ChartboostMethods::didDismissMoreApps(const Location& location) {
    log(fmt::format("didDismissMoreApps at location: {0}", location.name));
}
void ChartboostMethods::didCloseMoreApps(const Location& location) {
    log(fmt::format("didCloseMoreApps at location: {0}", location.name));
}
void ChartboostMethods::didClickMoreApps(const Location& location) {
    log(fmt::format("didClickMoreApps at location: {0}", location.name));
}
void ChartboostMethods::didCacheMoreApps(const Location& location) {
    log(fmt::format("didCacheMoreApps at location: {0}", location.name));
}
bool ChartboostMethods::shouldDisplayMoreApps(const Location& location) {
    log(fmt::format("shouldDisplayMoreApps at location: {0}", location.name));
    return true;
}
void ChartboostMethods::didDisplayMoreApps(const Location& location) { log("didDisplayMoreApps: " + location.name); }
void ChartboostMethods::didFailToLoadRewardedVideo(const Location& location, CacheError error) {
    log(fmt::format("didFailToLoadRewardedVideo: {0} at location {1}", sdk::cacheErrorName(error), location.name));
}
void ChartboostMethods::didDismissRewardedVideo(const Location& location) {
    log("didDismissRewardedVideo: " + location.name);
}
void ChartboostMethods::didCloseRewardedVideo(const Location& location) {
    log("didCloseRewardedVideo: " + location.name);
    // Asks for the next video at the same location ShowAd checks; its cache event is what makes a
    // video placement eligible again.
    if (sdk().isInitialized()) sdk().cacheRewardedVideo(Location::mainMenu());
    // After the completion, if there was one: a reward still waiting now was not earned.
    if (AdsManager* manager = world().findObjectOfType<AdsManager>()) manager->onRewardedVideoClosed();
}
void ChartboostMethods::didClickRewardedVideo(const Location& location) {
    log("didClickRewardedVideo: " + location.name);
}
void ChartboostMethods::didCacheRewardedVideo(const Location& location) {
    log("didCacheRewardedVideo: " + location.name);
    // Videos sit in the manager's interstitial list and are marked ready by the same call, which
    // is how an INCENTIVE request finds them.
    AdsManager::SetInterstitialAdReady(configuration.showThisAdAt, GetAdNetworkInfo());
}
bool ChartboostMethods::shouldDisplayRewardedVideo(const Location& location) {
    log("shouldDisplayRewardedVideo: " + location.name);
    return true;
}
void ChartboostMethods::didCompleteRewardedVideo(const Location& location, int reward) {
    // The network's reward amount goes no further than this log line. An amount of 1 or 5 releases
    // the same callback, which alone decides what the player gets.
    log(fmt::format("didCompleteRewardedVideo: reward {0} at location {1}", reward, location.name));
    RewardUSer();
}
void ChartboostMethods::didDisplayRewardedVideo(const Location& location) {
    // The manager isn't told that the video appeared; it finds out by asking the ad screen whether
    // a card is up.
    log("didDisplayRewardedVideo: " + location.name);
}
void ChartboostMethods::didCacheInPlay(const Location& location) { log("didCacheInPlay called: " + location.name); }
void ChartboostMethods::didFailToLoadInPlay(const Location& location, CacheError error) {
    // In-play adverts, like the "more apps" page, are just logged.
    log(fmt::format("didFailToLoadInPlay: {0} at location: {1}", sdk::cacheErrorName(error), location.name));
}
void ChartboostMethods::didPauseClickForConfirmation() { log("didPauseClickForConfirmation called"); }
void ChartboostMethods::willDisplayVideo(const Location& location) { log("willDisplayVideo: " + location.name); }

void ChartboostMethods::RewardUSer() {
    // One video can bring several calls: with three enabled adapters, the first runs the callback
    // and the other two find it gone. The waiting reward is class-wide, so it doesn't matter which
    // manager object the search returns. With none in the world, nothing is granted.
    if (AdsManager* manager = world().findObjectOfType<AdsManager>()) manager->onRewardedVideoCompleted();
}

}  // namespace tb::game
