// The engine side of the stand-in ad networks: their real time is the
// engine's unscaled clock, their main thread the engine's queue, and their
// random source is made from --seed when one is given.
#include "platform/ads/ad_networks.h"
#include "platform/core/engine.h"

#include <memory>
#include <random>

namespace tb {

std::unique_ptr<AdNetworks> makeAdNetworks(Engine& engine) {
    AdHost host;
    host.settings = &engine.settings();
    host.realTime = [&engine] { return engine.clock().unscaledTime(); };
    host.postToMainThread = [&engine](std::function<void()> fn) { engine.mainQueue().post(std::move(fn)); };
    host.seed = engine.options().seeded ? engine.options().seed : std::random_device{}();
    host.headless = engine.options().headless;
    return std::make_unique<AdNetworks>(std::move(host));
}

}  // namespace tb
