#pragma once
// The stand-in ad networks as the engine runs them (ad_networks_factory.cpp).
#include <memory>

namespace tb {

class AdNetworks;
class Engine;

std::unique_ptr<AdNetworks> makeAdNetworks(Engine& engine);

}  // namespace tb
