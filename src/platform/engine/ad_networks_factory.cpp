// The engine side of the stand-in ad networks: their real time is the
// engine's unscaled clock, their main thread the engine's queue, their random
// source is made from --seed when one is given, and a card they show takes
// the input it covers.
#include "platform/engine/ad_networks_factory.h"

#include "platform/ads/ad_networks.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"

#include <memory>
#include <random>

namespace tb {

std::unique_ptr<AdNetworks> makeAdNetworks(Engine& engine) {
    AdHost host;
    host.settings = &engine.settings();
    host.realTime = [&engine] { return engine.clock().unscaledTime(); };
    host.postToMainThread = [&engine](std::function<void()> fn) { engine.mainQueue().post(std::move(fn)); };
    host.seed = engine.options().seed ? *engine.options().seed : std::random_device{}();
    host.headless = engine.options().adCardsCloseThemselves.value_or(engine.options().headless);
    // While a card is up the back key closes it and taps land on it (its close
    // button closes it); neither reaches the game. The driver's `click` calls
    // a button directly and so still reaches the game.
    host.cardFrame = [&engine](sdk::AdScreen& screen) {
        Input& in = engine.input();
        if (in.backKeyDown()) {
            in.consumeKeyDown(Input::kBackKey);
            screen.close();
            return;
        }
        if (!in.pointerDown() && !in.pointerUp()) return;
        const bool onClose = in.pointerUp() && screen.onCloseButton(in.pointerPosition().x, in.pointerPosition().y);
        in.consumePointerPress();
        if (onClose) screen.close();
    };
    return std::make_unique<AdNetworks>(std::move(host));
}

}  // namespace tb
