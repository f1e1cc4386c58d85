/*
 * Caches and shows interstitials and rewarded videos, keeping for each kind a map from location
 * name to whether an ad is ready. A cache request draws its delay and fill at once, and its
 * completion marks the location and raises the result. A show asks the handlers for leave, uses up
 * the cached ad and passes the screen a card that reports back through closed(). Events are raised
 * directly from these steps, so a handler runs inside them and sees the state as already updated.
 * The callbacks hold a plain `this` and rely on the object still being there.
 */
#include "platform/ads/chartboost_sdk.h"

namespace tb::sdk {

const char* cacheErrorName(CacheError e) {
    switch (e) {
        case CacheError::NoAdFound: return "NO_AD_FOUND";
        case CacheError::NetworkFailure: return "NETWORK_FAILURE";
        case CacheError::TooManyRequests: return "TOO_MANY_REQUESTS";
    }
    // Reached only by a value outside the enumerators. Without a default case, compilers can warn
    // when a new enumerator has no name here.
    return "UNKNOWN";
}

// The sum is written out by hand, queries included, so an event added to the struct must be added
// here as well.
std::size_t ChartboostEvents::handlerCount() const {
    return didFailToLoadInterstitial.handlerCount() + didDismissInterstitial.handlerCount() +
           didCloseInterstitial.handlerCount() + didClickInterstitial.handlerCount() +
           didCacheInterstitial.handlerCount() + shouldDisplayInterstitial.handlerCount() +
           didDisplayInterstitial.handlerCount() + didFailToLoadMoreApps.handlerCount() +
           didDismissMoreApps.handlerCount() + didCloseMoreApps.handlerCount() + didClickMoreApps.handlerCount() +
           didCacheMoreApps.handlerCount() + shouldDisplayMoreApps.handlerCount() + didDisplayMoreApps.handlerCount() +
           didFailToLoadRewardedVideo.handlerCount() + didDismissRewardedVideo.handlerCount() +
           didCloseRewardedVideo.handlerCount() + didClickRewardedVideo.handlerCount() +
           didCacheRewardedVideo.handlerCount() + shouldDisplayRewardedVideo.handlerCount() +
           didCompleteRewardedVideo.handlerCount() + didDisplayRewardedVideo.handlerCount() +
           didCacheInPlay.handlerCount() + didFailToLoadInPlay.handlerCount() +
           didPauseClickForConfirmation.handlerCount() + willDisplayVideo.handlerCount();
}

// Members are initialised in declaration order, which puts tuning_ before pacing_, whose callback
// reads it.
Chartboost::Chartboost(AdTimeline& timeline, AdScreen& screen, std::uint64_t seed, ReadTuning tuning,
                       ReadInitialized initialized)
    : screen_(screen),
      random_(seed),
      tuning_(std::move(tuning)),
      initialized_(std::move(initialized)),
      pacing_(timeline, [this] { return tuning_().pacing; }) {}

void Chartboost::start(const std::string& appId, const std::string& appSignature) {
    // The stand-in serves any account; the identifiers only mark the start.
    (void)appId;
    (void)appSignature;
    started_ = true;
}

// Asks initialized_ afresh on each call, but not before start().
bool Chartboost::isInitialized() const { return started_ && initialized_(); }

void Chartboost::cacheInterstitial(const Location& at) { cache(Kind::Interstitial, at); }
void Chartboost::cacheRewardedVideo(const Location& at) { cache(Kind::Video, at); }

bool Chartboost::hasInterstitial(const Location& at) const {
    auto it = cachedInterstitials_.find(at.name);
    // The count matters as well as the entry, since a show leaves the entry behind with 0.
    return it != cachedInterstitials_.end() && it->second > 0;
}

bool Chartboost::hasRewardedVideo(const Location& at) const {
    auto it = cachedVideos_.find(at.name);
    return it != cachedVideos_.end() && it->second > 0;
}

void Chartboost::cache(Kind kind, const Location& at) {
    const AdTuning t = tuning_();
    const double delay = random_.between(t.delayMin, t.delayMax);
    const bool filled = random_.chance(t.fillRate);
    // Captures the location by value, as the caller's reference may be gone when the delay ends.
    pacing_.completeAfter(delay, [this, kind, at, filled] { cacheDone(kind, at, filled); });
}

void Chartboost::cacheDone(Kind kind, const Location& at, bool filled) {
    if (kind == Kind::Interstitial) {
        if (!filled) return events.didFailToLoadInterstitial.raise(at, CacheError::NoAdFound);
        // Set to 1 rather than counted up, so two caches at one location allow one show. A failed
        // cache leaves an earlier ad in place.
        cachedInterstitials_[at.name] = 1;
        events.didCacheInterstitial.raise(at);
    } else {
        if (!filled) return events.didFailToLoadRewardedVideo.raise(at, CacheError::NoAdFound);
        cachedVideos_[at.name] = 1;
        events.didCacheRewardedVideo.raise(at);
    }
}

// A show while another card is up waits for it (see AdScreen); the displayed
// events come when the card is really up.
void Chartboost::showInterstitial(const Location& at) {
    // With nothing cached, the show is answered by the load-failure event and
    // shouldDisplayInterstitial is not asked.
    if (!hasInterstitial(at)) return events.didFailToLoadInterstitial.raise(at, CacheError::NoAdFound);
    // A refusal comes before the ad is used up, so it stays cached for a later show.
    if (!events.shouldDisplayInterstitial.ask(at)) return;
    cachedInterstitials_[at.name] = 0;
    pacing_.cardUp();
    screen_.show({"Chartboost", "interstitial", tuning_().showTime,
                  [this, at] { events.didDisplayInterstitial.raise(at); },
                  [this, at](bool watched) { closed(Kind::Interstitial, at, watched); }});
}

void Chartboost::showRewardedVideo(const Location& at) {
    if (!hasRewardedVideo(at)) return events.didFailToLoadRewardedVideo.raise(at, CacheError::NoAdFound);
    if (!events.shouldDisplayRewardedVideo.ask(at)) return;
    // Cleared at the request, so a second show while this card waits or plays reports NoAdFound.
    cachedVideos_[at.name] = 0;
    pacing_.cardUp();
    screen_.show({"Chartboost", "video", tuning_().showTime,
                  [this, at] {
                      events.willDisplayVideo.raise(at);
                      events.didDisplayRewardedVideo.raise(at);
                  },
                  [this, at](bool watched) { closed(Kind::Video, at, watched); }});
}

void Chartboost::closed(Kind kind, const Location& at, bool watchedToEnd) {
    // Before the events, so that a cache requested by a close handler is already paced from this
    // close.
    pacing_.cardGone();
    if (kind == Kind::Interstitial) {
        events.didDismissInterstitial.raise(at);
        events.didCloseInterstitial.raise(at);
        return;
    }
    // Completion comes first, then dismissal and close; a video cut short raises just the last
    // two.
    if (watchedToEnd) events.didCompleteRewardedVideo.raise(at, kRewardAmount);
    events.didDismissRewardedVideo.raise(at);
    events.didCloseRewardedVideo.raise(at);
}

}  // namespace tb::sdk
