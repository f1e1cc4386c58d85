#pragma once
// The two stand-in ad networks, owned by the engine so they outlive scenes.
// They know nothing of the engine: the engine side (platform/core's
// ad_networks_factory.cpp) hands them its real-time clock, its main-thread
// queue and its settings.
#include "platform/ads/ad_screen.h"
#include "platform/ads/ad_timeline.h"
#include "platform/ads/admob_sdk.h"
#include "platform/ads/chartboost_sdk.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tb {

class Settings;

struct AdHost {
    const Settings* settings = nullptr;
    sdk::AdTimeline::Now realTime;           // seconds, unaffected by the time scale
    sdk::AdTimeline::Post postToMainThread;  // run at the start of the next frame
    std::uint64_t seed = 0;                  // each network draws from its own source made from this
    bool headless = true;                    // a shown card closes itself after its show time
    sdk::AdScreen::CardFrame cardFrame;      // the card takes the back key and taps
};

class AdNetworks {
public:
    explicit AdNetworks(AdHost host);
    ~AdNetworks();
    AdNetworks(const AdNetworks&) = delete;
    AdNetworks& operator=(const AdNetworks&) = delete;

    sdk::Chartboost& chartboost() { return *chartboost_; }
    sdk::AdMob& admob() { return *admob_; }
    sdk::AdScreen& screen() { return *screen_; }

    // The card's close button, the back key while a card is up, the driver's `ad close`.
    void closeShownAd() { screen_->close(); }

private:
    std::unique_ptr<sdk::AdTimeline> timeline_;
    std::unique_ptr<sdk::AdScreen> screen_;
    std::unique_ptr<sdk::Chartboost> chartboost_;
    std::unique_ptr<sdk::AdMob> admob_;
};

}  // namespace tb
