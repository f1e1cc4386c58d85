#include "platform/ads/ad_networks.h"

#include "platform/ads/ad_tuning.h"
#include "platform/device/settings.h"

#include <utility>

namespace tb {

namespace {
// Each network's source differs from the other's and from the game's.
constexpr std::uint64_t kFirstSalt = 0x9e3779b97f4a7c15ull;
constexpr std::uint64_t kSecondSalt = 0xc2b2ae3d27d4eb4full;
}  // namespace

AdNetworks::AdNetworks(AdHost host) {
    const Settings& settings = *host.settings;
    timeline_ = std::make_unique<sdk::AdTimeline>(std::move(host.realTime), std::move(host.postToMainThread));
    screen_ = std::make_unique<sdk::AdScreen>(*timeline_, host.headless, std::move(host.cardFrame));
    chartboost_ = std::make_unique<sdk::Chartboost>(
        *timeline_, *screen_, host.seed ^ kFirstSalt, [&settings] { return sdk::readAdTuning(settings, "ads.first"); },
        [&settings] { return settings.getBool("ads.first.initialized"); });
    admob_ = std::make_unique<sdk::AdMob>(*timeline_, *screen_, host.seed ^ kSecondSalt,
                                          [&settings] { return sdk::readAdTuning(settings, "ads.second"); });
    // The first network is set up from its account settings, as its own
    // scene object would do on a device; the second is started by its adapters.
    chartboost_->start(settings.getString("ads.first.app_id"), settings.getString("ads.first.app_signature"));
}

AdNetworks::~AdNetworks() {
    timeline_->shutdown();
    admob_->shutdown();
}

}  // namespace tb
