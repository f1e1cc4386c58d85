// The stand-in networks on their own: load delays and fill from the
// settings, their own seeded random source, cards that stay up until closed
// (or close themselves headless), rewards only for a video watched to its
// end, and the second network's listeners on a thread of their own.
#include "platform/ads/ad_networks.h"
#include "platform/ads/ad_overlay.h"
#include "platform/device/settings.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace tb::sdk {
namespace {

// The engine's side, by hand: a clock the test moves and a queue it drains
// once a "frame".
struct Host {
    double now = 0.0;
    std::vector<std::function<void()>> queue;
    Settings settings;

    // Each step runs what was queued before it and then moves the clock, so a callback reads the
    // time at the start of its frame. The 1e-9 keeps rounding in the summed steps from adding a
    // frame: 2.0 s at 1/60 is 120 steps, not 121.
    void frames(double seconds, double dt = 1.0 / 60.0) {
        for (double t = 0; t < seconds - 1e-9; t += dt) {
            // The queue is taken whole before anything runs, so work posted by a callback lands in
            // the emptied queue and waits for the next frame. Running it in place would let a
            // push_back move the vector under the loop.
            auto due = std::move(queue);
            queue.clear();
            for (auto& fn : due) fn();
            now += dt;
        }
    }
    // ASSERT leaves only this function: a refused key or value marks the test failed, but the test
    // itself runs on.
    void set(const std::string& key, const std::string& value) { ASSERT_TRUE(settings.set(key, value, "test").ok()); }
};

// Ties one set of networks to a hand-driven host. The host is declared first so that it is
// destroyed last, since the networks hold a pointer to its settings and callbacks into its clock
// and queue. Those callbacks capture this, so a rig has to stay where it was built.
struct Rig {
    Host host;
    std::unique_ptr<AdNetworks> ads;
    explicit Rig(std::uint64_t seed = 1, bool headless = true) { rebuild(seed, headless); }
    // Replaces the networks but not the host: the clock, earlier settings and anything still
    // queued carry over. The old networks are destroyed before the new ones are made.
    void rebuild(std::uint64_t seed, bool headless = true) {
        ads.reset();
        // These tests follow each load after a card; the pacing has its own.
        host.set("ads.first.pacing", "0");
        host.set("ads.second.pacing", "0");
        AdHost h;
        // Passed as a pointer, so a value set after the rig is built still counts. The tests below
        // depend on that when they change fill rates and show times on live networks.
        h.settings = &host.settings;
        h.realTime = [this] { return host.now; };
        h.postToMainThread = [this](std::function<void()> fn) { host.queue.push_back(std::move(fn)); };
        h.seed = seed;
        h.headless = headless;
        ads = std::make_unique<AdNetworks>(std::move(h));
    }
};

// Asks for all the loads at the same instant and returns how long each took, in the order they
// finished rather than the order they were asked for. The 2.0 s run outlasts the longest default
// delay of 1.5 s, so a missing entry means a load that did not fill.
std::vector<double> cacheTimes(Rig& rig, int loads) {
    std::vector<double> times;
    rig.ads->chartboost().events.didCacheInterstitial.add([&](const Location&) { times.push_back(rig.host.now); });
    const double start = rig.host.now;
    for (int i = 0; i < loads; ++i) rig.ads->chartboost().cacheInterstitial(Location::fromName("x"));
    rig.host.frames(2.0);
    for (double& t : times) t -= start;
    return times;
}

TEST(StandInNetworks, DefaultLoadsFillAfterHalfASecondToOneAndAHalf) {
    Rig rig;
    const auto times = cacheTimes(rig, 40);
    // All 40 loads name the same location, and each must still report: repeated requests are not
    // merged into one.
    ASSERT_EQ(times.size(), 40u);
    for (double t : times) {
        EXPECT_GE(t, 0.5);
        // A load can only be seen to finish on a frame, so one due at just under 1.5 s may be
        // recorded up to a frame later.
        EXPECT_LE(t, 1.5 + 1.0 / 60.0);
    }
    // A fixed delay would pass the range checks above, so the spread between fastest and slowest
    // shows that the delays are really drawn.
    EXPECT_GT(*std::max_element(times.begin(), times.end()) - *std::min_element(times.begin(), times.end()), 0.3);
}

TEST(StandInNetworks, SameSeedSameDelaysOtherSeedOthers) {
    Rig a(7), b(7), c(8);
    const auto ta = cacheTimes(a, 10);
    // Comparing doubles exactly works here because both clocks start at 0 and add the same steps,
    // so equal delays finish on the same frame with identical times.
    EXPECT_EQ(ta, cacheTimes(b, 10));
    EXPECT_NE(ta, cacheTimes(c, 10));
}

TEST(StandInNetworks, FillRateDecidesAndFailuresCarryTheErrorNameOrMessage) {
    Rig rig;
    // With a fill rate of 0 no load can succeed, whatever the random source gives, so both failure
    // paths are certain to be taken.
    rig.host.set("ads.first.fill_rate", "0");
    rig.host.set("ads.second.fill_rate", "0");
    std::string error, message;
    rig.ads->chartboost().events.didFailToLoadRewardedVideo.add(
        [&](const Location&, CacheError e) { error = cacheErrorName(e); });
    rig.ads->chartboost().cacheRewardedVideo(Location::mainMenu());
    auto ad = rig.ads->admob().createInterstitial("unit");
    ad->OnAdFailedToLoad.add([&](const AdFailedToLoadEventArgs& a) { message = a.message; });
    ad->loadAd(AdRequest::Builder().build());
    rig.host.frames(2.0);
    EXPECT_EQ(error, "NO_AD_FOUND");
    EXPECT_EQ(message, "No fill");
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_FALSE(rig.ads->chartboost().hasRewardedVideo(Location::mainMenu()));

    // The same networks pick up the new rate. Of 200 loads about 100 should fill, with a standard
    // deviation near 7, so the bounds of 60 and 140 leave more than five deviations on either
    // side. The fixed seed also makes the count repeat from run to run.
    rig.host.set("ads.first.fill_rate", "0.5");
    int filled = 0;
    rig.ads->chartboost().events.didCacheInterstitial.add([&](const Location&) { ++filled; });
    for (int i = 0; i < 200; ++i) rig.ads->chartboost().cacheInterstitial(Location::fromName("x"));
    rig.host.frames(2.0);
    EXPECT_GT(filled, 60);
    EXPECT_LT(filled, 140);
}

TEST(StandInNetworks, HeadlessCardClosesItselfAfterTheShowTimeAndTheVideoRewards) {
    Rig rig;
    rig.host.set("ads.first.show_time", "2");
    Chartboost& cb = rig.ads->chartboost();
    std::vector<std::string> events;
    cb.events.didCompleteRewardedVideo.add(
        [&](const Location&, int amount) { events.push_back("reward " + std::to_string(amount)); });
    cb.events.didCloseRewardedVideo.add([&](const Location&) { events.push_back("closed"); });
    cb.cacheRewardedVideo(Location::mainMenu());
    rig.host.frames(2.0);
    cb.showRewardedVideo(Location::mainMenu());
    ASSERT_TRUE(rig.ads->screen().cardUp());
    // Read before a frame has passed, so the whole show time is still left.
    EXPECT_NEAR(rig.ads->screen().card()->secondsLeft, 2.0, 1e-9);
    cb.showInterstitial(Location::fromName("x"));  // nothing cached there: no second card
    // 1.9 s stops just short of the 2 s show time and the next 0.2 s crosses it, which pins the
    // closing to within those frames.
    rig.host.frames(1.9);
    EXPECT_TRUE(rig.ads->screen().cardUp());
    rig.host.frames(0.2);
    EXPECT_FALSE(rig.ads->screen().cardUp());
    // The order matters as well as the content: the reward arrives before the close, so a listener
    // that acts on the close already knows whether the video paid out.
    EXPECT_EQ(events, (std::vector<std::string>{"reward 10", "closed"}));
    EXPECT_FALSE(cb.hasRewardedVideo(Location::mainMenu()));  // used up by the show
}

// A phone stacks full-screen ads: a show while another card is up is not
// dropped but comes up when that card closes, and only then opens.
TEST(StandInNetworks, AShowWhileACardIsUpComesUpWhenThatCardClosesWithItsOwnEvents) {
    Rig rig(1, /*headless=*/false);
    Chartboost& cb = rig.ads->chartboost();
    auto inter = rig.ads->admob().createInterstitial("unit");
    std::vector<std::string> events;
    // Records whether a card is up at the moment the listener runs. An opening must carry the mark
    // and a closing must not, which also shows that the waiting card is not yet up when the first
    // one reports its close.
    auto note = [&](const std::string& e) { events.push_back(e + (rig.ads->screen().cardUp() ? " (card up)" : "")); };
    cb.events.didDisplayInterstitial.add([&](const Location&) { note("first opens"); });
    cb.events.didCloseInterstitial.add([&](const Location&) { note("first closed"); });
    inter->OnAdOpening.add([&] { note("second opens"); });
    inter->OnAdClosed.add([&] { note("second closed"); });
    cb.cacheInterstitial(Location::fromName("x"));
    inter->loadAd(AdRequest::Builder().build());
    rig.host.frames(2.0);

    for (int round = 0; round < 2; ++round) {
        events.clear();
        // Round 0 used up both ads, so both are loaded again before the order is turned round.
        if (round == 1) {
            cb.cacheInterstitial(Location::fromName("x"));
            inter->loadAd(AdRequest::Builder().build());
            rig.host.frames(2.0);
        }
        // Round 0: the first network's card is up when the second's is asked
        // for; round 1 the other way round.
        if (round == 0)
            cb.showInterstitial(Location::fromName("x"));
        else
            inter->show();
        if (round == 0)
            inter->show();
        else
            cb.showInterstitial(Location::fromName("x"));
        // The second network's ad is spent as soon as show is called, even in round 0, where its
        // card is still waiting behind the other one.
        EXPECT_FALSE(inter->isLoaded()) << "taken by the show";
        rig.host.frames(0.5);
        // Closes only the card in front. The frames after it give the waiting card time to come up
        // and its opening event time to arrive.
        rig.ads->closeShownAd();
        rig.host.frames(0.5);
        ASSERT_TRUE(rig.ads->screen().cardUp()) << "round " << round << ": the waiting card came up";
        EXPECT_EQ(rig.ads->screen().card()->network, round == 0 ? "AdMob" : "Chartboost");
        rig.ads->closeShownAd();
        rig.host.frames(0.5);
        EXPECT_FALSE(rig.ads->screen().cardUp());
        // The whole list is compared, so an opening reported early, while the other card is still
        // up, fails the test just as a missing or doubled event does.
        const std::vector<std::string> firstThenSecond{"first opens (card up)", "first closed",
                                                       "second opens (card up)", "second closed"};
        const std::vector<std::string> secondThenFirst{"second opens (card up)", "second closed",
                                                       "first opens (card up)", "first closed"};
        EXPECT_EQ(events, round == 0 ? firstThenSecond : secondThenFirst) << "round " << round;
    }
}

TEST(StandInNetworks, InTheWindowACardStaysUntilClosedAndAnEarlyCloseGrantsNothing) {
    Rig rig(1, /*headless=*/false);
    AdMob& net = rig.ads->admob();
    const auto& video = net.rewardBasedVideo();
    // Atomic because this network calls its listeners on its own thread while the test reads the
    // counts on this one.
    std::atomic<int> rewards{0}, closes{0};
    video->OnAdRewarded.add([&](const Reward& r) {
        EXPECT_EQ(r.type, "coins");
        ++rewards;
    });
    video->OnAdClosed.add([&] { ++closes; });
    // The first watch ends before the 3 s show time and the second runs past it. The card must
    // still be up after 3.5 s, because outside headless mode the time running out does not close
    // it.
    for (double watch : {1.0, 3.5}) {
        video->loadAd(AdRequest::Builder().build(), "unit");
        rig.host.frames(2.0);
        video->show();
        rig.host.frames(watch);
        EXPECT_TRUE(rig.ads->screen().cardUp());
        rig.ads->closeShownAd();
        EXPECT_FALSE(rig.ads->screen().cardUp());
    }
    // No frame runs between the last close and these checks, so the listeners are expected to have
    // finished by the time closeShownAd returns.
    EXPECT_EQ(rewards, 1);  // only the one watched past its 3 s
    EXPECT_EQ(closes, 2);
}

TEST(StandInNetworks, SecondNetworkCallsBackOnItsOwnThreadInOrderAndNotForDestroyedAds) {
    Rig rig;
    auto banner = rig.ads->admob().createBanner("unit", AdSize::SmartBanner, AdPosition::Top);
    auto gone = rig.ads->admob().createInterstitial("unit");
    std::vector<std::thread::id> threads;
    bool goneHeard = false;
    banner->OnAdLoaded.add([&] { threads.push_back(std::this_thread::get_id()); });
    gone->OnAdLoaded.add([&] { goneHeard = true; });
    banner->loadAd(AdRequest::Builder().build());
    gone->loadAd(AdRequest::Builder().build());
    // Destroyed before a single frame has run, with its load already asked for, so the pending
    // load must end without reaching the listener.
    gone->destroy();
    rig.host.frames(2.0);
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(threads[0], std::this_thread::get_id());
    EXPECT_FALSE(goneHeard);
    EXPECT_FALSE(rig.ads->screen().banner().has_value());  // loaded, not shown yet
    banner->show();
    // The screen's banner is an optional, and an empty one never equals an edge, so this checks
    // both that the banner is up and where.
    EXPECT_EQ(rig.ads->screen().banner(), BannerEdge::Top);
}

TEST(StandInNetworks, OverlayShowsTheBannerAtItsEdgeAndTheCardWithCountdownAndCloseButton) {
    Rig rig;
    auto banner = rig.ads->admob().createBanner("unit", AdSize::SmartBanner, AdPosition::Bottom);
    banner->loadAd(AdRequest::Builder().build());
    // Shown before its load is done, unlike in the test above: the call must be remembered and the
    // banner appear once the load fills.
    banner->show();
    rig.ads->chartboost().cacheInterstitial(Location::fromName("x"));
    rig.host.frames(2.0);
    auto items = adOverlay(rig.ads->screen());
    // The banner alone makes two items, its box first. Coordinates grow downwards on a screen 720
    // high, so a bottom banner starts at 720 less its height and ends at 720.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].y0, 720.0f - kBannerHeight);
    EXPECT_EQ(items[0].y1, 720.0f);

    rig.ads->chartboost().showInterstitial(Location::fromName("x"));
    rig.host.frames(0.5);
    // The overlay is a list built from the screen's state at the time of the call, so it is asked
    // for again after the card comes up. The helper below refers to the variable and searches the
    // new list.
    items = adOverlay(rig.ads->screen());
    auto has = [&](const std::string& t) {
        return std::any_of(items.begin(), items.end(), [&](const AdOverlayItem& i) { return i.text == t; });
    };
    EXPECT_TRUE(has("Chartboost interstitial"));
    EXPECT_TRUE(has("3"));  // 2.5 s left
    const AdOverlayItem& close = items.back();
    EXPECT_EQ(close.text, "X");
    // Drawing and hit testing must agree: the middle of the drawn button has to count as a tap on
    // it.
    EXPECT_TRUE(rig.ads->screen().onCloseButton((close.x0 + close.x1) / 2, (close.y0 + close.y1) / 2));
}

// A 21:9 window widens the layout screen: the card and banner cover all of
// it and the close button moves to the safe area's left edge, where taps
// find it.
TEST(StandInNetworks, OverlayCoversAWideScreenWithItsCloseButtonInsideTheSafeArea) {
    Rig rig;
    AdScreen& screen = rig.ads->screen();
    // The whole screen comes first, then the safe area, which leaves a margin of 48 on the left
    // and on the right (1680 - 1632).
    screen.setScreen({0, 0, 1680, 720}, {48, 0, 1632, 720});
    auto banner = rig.ads->admob().createBanner("unit", AdSize::SmartBanner, AdPosition::Bottom);
    banner->loadAd(AdRequest::Builder().build());
    banner->show();
    rig.ads->chartboost().cacheInterstitial(Location::fromName("x"));
    rig.host.frames(2.0);
    rig.ads->chartboost().showInterstitial(Location::fromName("x"));
    rig.host.frames(0.5);
    const auto items = adOverlay(screen);
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[0].x1, 1680.0f) << "the banner across the whole width";
    // The banner takes items 0 and 1, so the card's box comes next.
    const AdOverlayItem& card = items[2];
    EXPECT_EQ(card.x0, 0.0f);
    EXPECT_EQ(card.x1, 1680.0f);
    const AdOverlayItem& close = items.back();
    EXPECT_GE(close.x0, 48.0f);
    EXPECT_LT(close.x1, 200.0f);
    EXPECT_TRUE(screen.onCloseButton((close.x0 + close.x1) / 2, (close.y0 + close.y1) / 2));
    // x = 20 lies on the screen but left of the safe area, which begins at 48.
    EXPECT_FALSE(screen.onCloseButton(20, (close.y0 + close.y1) / 2)) << "the margin outside the safe area";
}

TEST(StandInNetworks, TheirDrawsLeaveTheGamesRandomSourceAlone) {
    auto gameDraws = [](bool withAds) {
        tb::test::TestEngine engine;
        if (withAds)
            for (int i = 0; i < 5; ++i) engine->ads().chartboost().cacheInterstitial(Location::fromName("x"));
        // Both engines run the same 2 s, so the loads are the only difference between them. A
        // single ad delay or fill drawn from the game's source would shift the numbers that
        // follow.
        engine.seconds(2.0f);
        std::vector<int> draws;
        draws.reserve(5);
        for (int i = 0; i < 5; ++i) draws.push_back(engine->random().range(0, 1000));
        return draws;
    };
    EXPECT_EQ(gameDraws(true), gameDraws(false));
}

// Pacing: a full-screen load completes no sooner than the pacing after the
// network's last card went away, and then as it would have (filled); with
// no card since, or pacing 0, after its own delay alone. For each network's
// interstitial and video.
struct PacedAd {
    const char* name;
    const char* prefix;
    // What the test does to one ad without knowing its network or kind. The functions refer to the
    // rig they were made for and must not be called after it is gone.
    struct Hands {
        std::function<void()> load, show;
    };
    // Hooks the ad's loaded event to record the time, once.
    std::function<Hands(Rig&, std::vector<double>&)> attach;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in its messages instead
// of the raw bytes of the struct.
inline void PrintTo(const PacedAd& a, std::ostream* os) { *os << a.name; }

class Pacing : public ::testing::TestWithParam<PacedAd> {};

TEST_P(Pacing, ALoadAfterACardCompletesAPacingAfterItWentAndNeverFails) {
    const PacedAd& ad = GetParam();
    for (const char* pacing : {"10", "0"}) {
        SCOPED_TRACE(std::string("pacing ") + pacing);
        Rig rig;
        const std::string p = ad.prefix;
        // Replaces the 0 that the rig sets for both networks when it is built.
        rig.host.set(p + ".pacing", pacing);
        // Equal bounds leave nothing to chance: each load's own delay is exactly 0.5 s, so the
        // times below can be worked out by hand.
        rig.host.set(p + ".delay_min", "0.5");
        rig.host.set(p + ".delay_max", "0.5");
        rig.host.set(p + ".show_time", "2");
        std::vector<double> done;
        const PacedAd::Hands hands = ad.attach(rig, done);
        hands.load();
        rig.host.frames(1.0);  // no card yet: the first load is not held
        ASSERT_EQ(done.size(), 1u);
        EXPECT_NEAR(done[0], 0.5, 0.02);
        hands.show();  // up at 1.0, gone at 3.0
        rig.host.frames(0.5);
        // Asked for at 1.5. With pacing 10 it is held until the card has been gone for 10 s, 3.0 +
        // 10 = 13.0. With pacing 0 it finishes at 1.5 + 0.5 = 2.0, while the card is still up.
        hands.load();  // asked for while the card is up
        rig.host.frames(20.0);
        ASSERT_EQ(done.size(), 2u);
        EXPECT_NEAR(done[1], std::string(pacing) == "0" ? 2.0 : 13.0, 0.05);
        const double asked = rig.host.now;
        // The clock is now at about 21.5, well past the end of the pacing at 13.0, so an old card
        // must no longer hold a load back.
        hands.load();  // long after: its own delay
        rig.host.frames(1.0);
        ASSERT_EQ(done.size(), 3u);
        EXPECT_NEAR(done[2], asked + 0.5, 0.05);
    }
}

PacedAd::Hands chartboostInterstitial(Rig& rig, std::vector<double>& done) {
    Chartboost& cb = rig.ads->chartboost();
    cb.events.didCacheInterstitial.add([&rig, &done](const Location&) { done.push_back(rig.host.now); });
    // cb is a reference, so capturing it by reference reaches the network inside the rig and not a
    // local that ends with this function.
    return {[&cb] { cb.cacheInterstitial(Location::fromName("x")); },
            [&cb] { cb.showInterstitial(Location::fromName("x")); }};
}

PacedAd::Hands chartboostVideo(Rig& rig, std::vector<double>& done) {
    Chartboost& cb = rig.ads->chartboost();
    cb.events.didCacheRewardedVideo.add([&rig, &done](const Location&) { done.push_back(rig.host.now); });
    return {[&cb] { cb.cacheRewardedVideo(Location::mainMenu()); },
            [&cb] { cb.showRewardedVideo(Location::mainMenu()); }};
}

PacedAd::Hands admobInterstitial(Rig& rig, std::vector<double>& done) {
    std::shared_ptr<InterstitialAd> ad = rig.ads->admob().createInterstitial("unit");
    ad->OnAdLoaded.add([&rig, &done] { done.push_back(rig.host.now); });
    // Each function keeps its own shared pointer to the ad, so the ad lives as long as the hands
    // do.
    return {[ad] { ad->loadAd(AdRequest::Builder().build()); }, [ad] { ad->show(); }};
}

PacedAd::Hands admobVideo(Rig& rig, std::vector<double>& done) {
    std::shared_ptr<RewardBasedVideoAd> video = rig.ads->admob().rewardBasedVideo();
    video->OnAdLoaded.add([&rig, &done] { done.push_back(rig.host.now); });
    return {[video] { video->loadAd(AdRequest::Builder().build(), "unit"); }, [video] { video->show(); }};
}

// Each prefix must belong to the network its function drives, or the test would set the delays of
// one network and time the other. The names become part of the test names, so they have to be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(EachNetworkAndKind, Pacing,
                         ::testing::Values(PacedAd{"FirstInterstitial", "ads.first", chartboostInterstitial},
                                           PacedAd{"FirstVideo", "ads.first", chartboostVideo},
                                           PacedAd{"SecondInterstitial", "ads.second", admobInterstitial},
                                           PacedAd{"SecondVideo", "ads.second", admobVideo}),
                         [](const ::testing::TestParamInfo<PacedAd>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace tb::sdk
