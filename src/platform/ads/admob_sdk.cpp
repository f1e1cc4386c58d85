/*
 * Runs the network's banners, interstitials and rewarded video over one shared core. A load draws
 * its outcome at once, waits out the delay, updates the ad's loaded flag and then raises the
 * result on the callback thread. Showing a full-screen ad uses up that flag and hands the screen a
 * card whose callbacks raise the opening and closing events. Ads and waiting callbacks hold the
 * core weakly, so a late callback finds it gone and does nothing.
 */
#include "platform/ads/admob_sdk.h"

namespace tb::sdk {

// The tuning is read once, so both draws use the same settings. The outcome is fixed at the
// request; a setting changed during the delay does not alter it.
AdMobCore::Draw AdMobCore::drawLoad() {
    const AdTuning t = tuning();
    const double delay = random.between(t.delayMin, t.delayMax);
    return {delay, random.chance(t.fillRate)};
}

namespace {

enum class Paced { No, Yes };

// After the drawn delay (and the pacing, for a full-screen ad): lets the
// object take the result (on the main thread; false when it no longer wants
// it) and raises its loaded or failed event on the callback thread.
template <class T, class OnDone>
void scheduleLoad(const std::shared_ptr<AdMobCore>& core, const std::shared_ptr<T>& object, Paced paced,
                  OnDone onDone) {
    const AdMobCore::Draw d = core->drawLoad();
    // Strong pointers here would keep a dropped ad alive until its delay had run out.
    std::weak_ptr<AdMobCore> weakCore = core;
    std::weak_ptr<T> weak = object;
    auto done = [weakCore, weak, filled = d.filled, onDone] {
        auto c = weakCore.lock();
        auto o = weak.lock();
        if (!c || !o) return;
        // Runs before the event so that a listener already finds the ad's flag updated. A false
        // return drops the loaded and the failed event alike.
        if (!onDone(*o, filled)) return;
        if (filled)
            c->deliver(o, [](T& t) { t.OnAdLoaded.raise(); });
        else
            c->deliver(o, [](T& t) { t.OnAdFailedToLoad.raise(AdFailedToLoadEventArgs{AdMob::kNoFillMessage}); });
    };
    if (paced == Paced::Yes)
        core->pacing.completeAfter(d.delay, std::move(done));
    else
        core->timeline.after(d.delay, std::move(done));
}

// The close of a full-screen card: the pacing starts from here.
std::function<void()> cardGoneOf(const std::shared_ptr<AdMobCore>& core) {
    std::weak_ptr<AdMobCore> weak = core;
    return [weak] {
        if (auto c = weak.lock()) c->pacing.cardGone();
    };
}

// Raises an event of `object` on the callback thread, unless the object or
// the core is gone by the time the card says so.
template <class T>
auto eventRaiser(const std::shared_ptr<AdMobCore>& core, const std::shared_ptr<T>& object) {
    // The returned function takes the event as an argument, so one raiser serves the opening,
    // reward and close of the same show.
    std::weak_ptr<AdMobCore> weakCore = core;
    std::weak_ptr<T> weak = object;
    return [weak, weakCore](auto event) {
        auto c = weakCore.lock();
        auto o = weak.lock();
        if (c && o) c->deliver(o, event);
    };
}

}  // namespace

// ---- banner

BannerView::BannerView(std::weak_ptr<AdMobCore> core, std::string unitId, AdSize, AdPosition position, int id)
    : core_(std::move(core)), unitId_(std::move(unitId)), position_(position), id_(id) {}

void BannerView::loadAd(const AdRequest&) {
    auto core = core_.lock();
    if (!core || destroyed_) return;
    // shared_from_this() needs the banner to be owned by a shared_ptr, as createBanner makes it. A
    // failed reload keeps the earlier ad: loaded_ true with filled false stays true, though the
    // failure event is still raised.
    scheduleLoad(core, shared_from_this(), Paced::No, [](BannerView& b, bool filled) {
        if (b.destroyed_) return false;
        b.loaded_ = b.loaded_ || filled;
        // Puts the banner up now if show() was called before the load finished.
        b.updateScreen();
        return true;
    });
}

void BannerView::show() {
    // Only records the wish; with nothing loaded yet, visible() stays false and the banner appears
    // when a load fills.
    wantVisible_ = true;
    updateScreen();
}

void BannerView::hide() {
    wantVisible_ = false;
    updateScreen();
}

void BannerView::destroy() {
    // Final, as nothing resets it: visible() is false from here on, new loads return early and a
    // load under way ends without an event.
    destroyed_ = true;
    updateScreen();
}

void BannerView::updateScreen() {
    auto core = core_.lock();
    if (!core) return;
    if (visible())
        core->screen.showBanner(id_, position_ == AdPosition::Bottom ? BannerEdge::Bottom : BannerEdge::Top);
    else
        core->screen.hideBanner(id_);
}

// ---- interstitial

InterstitialAd::InterstitialAd(std::weak_ptr<AdMobCore> core, std::string unitId)
    : core_(std::move(core)), unitId_(std::move(unitId)) {}

void InterstitialAd::loadAd(const AdRequest&) {
    auto core = core_.lock();
    if (!core || destroyed_) return;
    scheduleLoad(core, shared_from_this(), Paced::Yes, [](InterstitialAd& ad, bool filled) {
        if (ad.destroyed_) return false;
        // A flag, not a count: two filled loads still allow one show.
        ad.loaded_ = ad.loaded_ || filled;
        return true;
    });
}

// A show while another card is up waits for it (see AdScreen); the opening
// event comes when the card is really up.
void InterstitialAd::show() {
    auto core = core_.lock();
    if (!core || !isLoaded()) return;
    // Cleared before the card is handed over, so a second show() returns above until another load
    // fills.
    loaded_ = false;
    auto raise = eventRaiser(core, shared_from_this());
    core->pacing.cardUp();
    core->screen.show({"AdMob", "interstitial", core->tuning().showTime,
                       [raise] { raise([](InterstitialAd& ad) { ad.OnAdOpening.raise(); }); },
                       [raise, gone = cardGoneOf(core)](bool) {
                           // Comes before the event because raising it waits for the listeners;
                           // the pacing counts from the close, not from when they finish.
                           gone();
                           raise([](InterstitialAd& ad) { ad.OnAdClosed.raise(); });
                       }});
}

// ---- rewarded video

void RewardBasedVideoAd::loadAd(const AdRequest&, const std::string&) {
    // The unit identifier is not used: the single video object has one loaded_ flag whichever unit
    // was asked for.
    auto core = core_.lock();
    if (!core) return;
    scheduleLoad(core, shared_from_this(), Paced::Yes, [](RewardBasedVideoAd& v, bool filled) {
        v.loaded_ = v.loaded_ || filled;
        return true;
    });
}

void RewardBasedVideoAd::show() {
    auto core = core_.lock();
    if (!core || !loaded_) return;
    loaded_ = false;
    auto raise = eventRaiser(core, shared_from_this());
    core->pacing.cardUp();
    core->screen.show({"AdMob", "video", core->tuning().showTime,
                       [raise] {
                           // Both events go in one delivery, opening first.
                           raise([](RewardBasedVideoAd& v) {
                               v.OnAdOpening.raise();
                               v.OnAdStarted.raise();
                           });
                       },
                       [raise, gone = cardGoneOf(core)](bool watchedToEnd) {
                           gone();
                           // The reward precedes the close, so a listener knows the outcome by
                           // OnAdClosed. A video cut short raises the close alone.
                           if (watchedToEnd)
                               raise([](RewardBasedVideoAd& v) {
                                   v.OnAdRewarded.raise(Reward{AdMob::kRewardType, AdMob::kRewardAmount});
                               });
                           raise([](RewardBasedVideoAd& v) { v.OnAdClosed.raise(); });
                       }});
}

// ---- the network

AdMob::AdMob(AdTimeline& timeline, AdScreen& screen, std::uint64_t seed, std::function<AdTuning()> tuning)
    : core_(std::make_shared<AdMobCore>(timeline, screen, seed, std::move(tuning))),
      video_(std::make_shared<RewardBasedVideoAd>(core_)) {}

AdMob::~AdMob() { shutdown(); }

// The destructor calls this too, so after an explicit shutdown stop() runs a second time and must
// allow that.
void AdMob::shutdown() { core_->callbacks.stop(); }

void AdMob::initialize(const std::string& appId) {
    // Only recorded for initialized(); creating and loading ads do not check it.
    core_->appId = appId;
    core_->started = true;
}

std::shared_ptr<BannerView> AdMob::createBanner(const std::string& unitId, AdSize size, AdPosition position) {
    // Identifiers count up from 1 and are not reused, so hiding a destroyed banner cannot take
    // down a later one.
    return std::make_shared<BannerView>(core_, unitId, size, position, nextBannerId_++);
}

std::shared_ptr<InterstitialAd> AdMob::createInterstitial(const std::string& unitId) {
    return std::make_shared<InterstitialAd>(core_, unitId);
}

}  // namespace tb::sdk
