#pragma once
// Stand-in for the second ad network's SDK: banners, interstitials and the one
// shared rewarded-video object. Loads complete after the network's delay
// (interstitials and videos paced after its last card, see AdPacing) and
// fill by its fill rate; a failure carries a message text. Listeners are
// called from the network's own thread (see CallbackThread), so a listener
// must hand its effects on game state to the main thread itself.
//
// Requests (create, load, show, hide, destroy) are made on the main thread.
#include "platform/ads/ad_event.h"
#include "platform/ads/ad_pacing.h"
#include "platform/ads/ad_random.h"
#include "platform/ads/ad_screen.h"
#include "platform/ads/ad_timeline.h"
#include "platform/ads/ad_tuning.h"
#include "platform/ads/callback_thread.h"

#include <functional>
#include <memory>
#include <string>

namespace tb::sdk {

struct AdRequest {
    // No targeting: the game asks for any ad.
    class Builder {
    public:
        AdRequest build() const { return {}; }
    };
};

struct AdFailedToLoadEventArgs {
    std::string message;
};

struct Reward {
    std::string type;
    double amount = 0.0;
};

enum class AdSize { SmartBanner };
enum class AdPosition { Top, Bottom };

class AdMob;
struct AdMobCore;

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::weak_ptr<AdMobCore> core, std::string unitId, AdSize size, AdPosition position, int id);
    void loadAd(const AdRequest& request);
    void show();
    void hide();
    void destroy();
    bool destroyed() const { return destroyed_; }
    bool visible() const { return loaded_ && wantVisible_ && !destroyed_; }
    AdPosition position() const { return position_; }
    const std::string& unitId() const { return unitId_; }

    AdEvent<> OnAdLoaded;
    AdEvent<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;

private:
    void loadDone(bool filled);
    void updateScreen();
    std::weak_ptr<AdMobCore> core_;
    std::string unitId_;
    AdPosition position_;
    int id_;
    bool loaded_ = false, wantVisible_ = false, destroyed_ = false;
};

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    InterstitialAd(std::weak_ptr<AdMobCore> core, std::string unitId);
    void loadAd(const AdRequest& request);
    bool isLoaded() const { return loaded_ && !destroyed_; }
    void show();
    void destroy() { destroyed_ = true; }
    bool destroyed() const { return destroyed_; }
    const std::string& unitId() const { return unitId_; }

    AdEvent<> OnAdLoaded;
    AdEvent<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;

private:
    std::weak_ptr<AdMobCore> core_;
    std::string unitId_;
    bool loaded_ = false, destroyed_ = false;
};

class RewardBasedVideoAd : public std::enable_shared_from_this<RewardBasedVideoAd> {
public:
    explicit RewardBasedVideoAd(std::weak_ptr<AdMobCore> core) : core_(std::move(core)) {}
    void loadAd(const AdRequest& request, const std::string& unitId);
    bool isLoaded() const { return loaded_; }
    void show();

    AdEvent<> OnAdLoaded;
    AdEvent<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdStarted;
    AdEvent<const Reward&> OnAdRewarded;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;

private:
    std::weak_ptr<AdMobCore> core_;
    bool loaded_ = false;
};

// What the network objects share: timing, the screen, the callback thread.
struct AdMobCore {
    AdMobCore(AdTimeline& t, AdScreen& s, std::uint64_t seed, std::function<AdTuning()> readTuning)
        : timeline(t), screen(s), random(seed), tuning(std::move(readTuning)), pacing(t, [this] {
              return tuning().pacing;
          }) {}
    AdTimeline& timeline;
    AdScreen& screen;
    AdRandom random;
    std::function<AdTuning()> tuning;
    AdPacing pacing;  // of the interstitials and the video, not of banners
    CallbackThread callbacks;
    std::string appId;
    bool started = false;

    // One load: the delay and whether it fills, drawn now.
    struct Draw {
        double delay;
        bool filled;
    };
    Draw drawLoad();
    // Raises an event of `object` on the callback thread, unless the object
    // has gone meanwhile.
    template <class T, class F>
    void deliver(const std::shared_ptr<T>& object, F raise) {
        std::weak_ptr<T> weak = object;
        callbacks.runAndWait([weak, raise] {
            if (auto o = weak.lock()) raise(*o);
        });
    }
};

class AdMob {
public:
    AdMob(AdTimeline& timeline, AdScreen& screen, std::uint64_t seed, std::function<AdTuning()> tuning);
    ~AdMob();
    AdMob(const AdMob&) = delete;
    AdMob& operator=(const AdMob&) = delete;

    // Starting again with the same identifier is harmless.
    void initialize(const std::string& appId);
    bool initialized() const { return core_->started; }

    std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position);
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId);
    const std::shared_ptr<RewardBasedVideoAd>& rewardBasedVideo() const { return video_; }

    void shutdown();  // stops the callback thread; nothing is raised after this

    static constexpr const char* kNoFillMessage = "No fill";
    static constexpr const char* kRewardType = "coins";
    static constexpr double kRewardAmount = 10.0;

private:
    std::shared_ptr<AdMobCore> core_;
    std::shared_ptr<RewardBasedVideoAd> video_;
    int nextBannerId_ = 1;
};

}  // namespace tb::sdk
