#pragma once
// Stand-in for the first ad network's SDK: interstitials and rewarded videos
// cached and shown at named locations. Every event is raised on the main
// thread. A cache completes after the network's delay, paced after its last
// card (see AdPacing), and fills by its fill rate; a failure carries an
// error-code name.
#include "platform/ads/ad_event.h"
#include "platform/ads/ad_pacing.h"
#include "platform/ads/ad_random.h"
#include "platform/ads/ad_screen.h"
#include "platform/ads/ad_timeline.h"
#include "platform/ads/ad_tuning.h"

#include <functional>
#include <map>
#include <string>

namespace tb::sdk {

struct Location {
    std::string name;
    static Location mainMenu() { return {"Main Menu"}; }  // the predefined location for videos
    static Location fromName(std::string name) { return {std::move(name)}; }
    friend bool operator==(const Location&, const Location&) = default;
};

enum class CacheError { NoAdFound, NetworkFailure, TooManyRequests };
const char* cacheErrorName(CacheError e);

// Every event the network raises, in the order adapters register them.
struct ChartboostEvents {
    AdEvent<Location, CacheError> didFailToLoadInterstitial;
    AdEvent<Location> didDismissInterstitial;
    AdEvent<Location> didCloseInterstitial;
    AdEvent<Location> didClickInterstitial;
    AdEvent<Location> didCacheInterstitial;
    AdQuery<Location> shouldDisplayInterstitial;
    AdEvent<Location> didDisplayInterstitial;
    AdEvent<Location, CacheError> didFailToLoadMoreApps;
    AdEvent<Location> didDismissMoreApps;
    AdEvent<Location> didCloseMoreApps;
    AdEvent<Location> didClickMoreApps;
    AdEvent<Location> didCacheMoreApps;
    AdQuery<Location> shouldDisplayMoreApps;
    AdEvent<Location> didDisplayMoreApps;
    AdEvent<Location, CacheError> didFailToLoadRewardedVideo;
    AdEvent<Location> didDismissRewardedVideo;
    AdEvent<Location> didCloseRewardedVideo;
    AdEvent<Location> didClickRewardedVideo;
    AdEvent<Location> didCacheRewardedVideo;
    AdQuery<Location> shouldDisplayRewardedVideo;
    AdEvent<Location, int> didCompleteRewardedVideo;  // location, reward amount
    AdEvent<Location> didDisplayRewardedVideo;
    AdEvent<Location> didCacheInPlay;
    AdEvent<Location, CacheError> didFailToLoadInPlay;
    AdEvent<> didPauseClickForConfirmation;
    AdEvent<Location> willDisplayVideo;

    std::size_t handlerCount() const;  // over all 26 events
};

class Chartboost {
public:
    using ReadTuning = std::function<AdTuning()>;
    using ReadInitialized = std::function<bool()>;

    Chartboost(AdTimeline& timeline, AdScreen& screen, std::uint64_t seed, ReadTuning tuning,
               ReadInitialized initialized);

    // Set up from the app's identifier and signature; never logged.
    void start(const std::string& appId, const std::string& appSignature);
    bool isInitialized() const;

    void cacheInterstitial(const Location& at);
    void showInterstitial(const Location& at);
    bool hasInterstitial(const Location& at) const;
    void cacheRewardedVideo(const Location& at);
    bool hasRewardedVideo(const Location& at) const;
    void showRewardedVideo(const Location& at);

    ChartboostEvents events;
    static constexpr int kRewardAmount = 10;

private:
    enum class Kind { Interstitial, Video };
    void cache(Kind kind, const Location& at);
    void cacheDone(Kind kind, const Location& at, bool filled);
    void closed(Kind kind, const Location& at, bool watchedToEnd);

    AdScreen& screen_;
    AdRandom random_;
    ReadTuning tuning_;
    ReadInitialized initialized_;
    AdPacing pacing_;
    bool started_ = false;
    std::map<std::string, int> cachedInterstitials_, cachedVideos_;
};

}  // namespace tb::sdk
