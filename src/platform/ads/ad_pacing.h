#pragma once
// How a network spaces its full-screen cards, as real networks pace their
// fill: a load of an interstitial or a video completes no sooner than the
// network's pacing after its last card went away (nor while one of its cards
// is up). A load asked for earlier waits and then completes as it would
// have; pacing never makes it fail. A pacing of 0 lets every load complete
// after its own delay.
#include "platform/ads/ad_timeline.h"

#include <functional>
#include <memory>

namespace tb::sdk {

class AdPacing {
public:
    using ReadSeconds = std::function<double()>;

    AdPacing(AdTimeline& timeline, ReadSeconds pacing);

    void cardUp();
    void cardGone();

    // Runs `complete` on the main thread once `delay` has passed and the
    // pacing allows, read again at that time; never once this pacing is gone.
    void completeAfter(double delay, std::function<void()> complete);

private:
    struct State;
    static void completeAfter(const std::shared_ptr<State>& state, double delay, std::function<void()> complete);
    std::shared_ptr<State> state_;
};

}  // namespace tb::sdk
