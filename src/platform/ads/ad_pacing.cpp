#include "platform/ads/ad_pacing.h"

#include <algorithm>
#include <limits>

namespace tb::sdk {

struct AdPacing::State {
    AdTimeline& timeline;
    ReadSeconds pacing;
    int cardsUp = 0;
    double lastGone = -std::numeric_limits<double>::infinity();

    // Seconds from now until a load may complete; 0 when it may now.
    double wait() const {
        const double seconds = pacing();
        if (!(seconds > 0.0)) return 0.0;
        // While a card is up its end is not known yet: look again a pacing later.
        if (cardsUp > 0) return seconds;
        return std::max(0.0, lastGone + seconds - timeline.now());
    }
};

AdPacing::AdPacing(AdTimeline& timeline, ReadSeconds pacing)
    : state_(std::make_shared<State>(State{timeline, std::move(pacing)})) {}

void AdPacing::cardUp() { state_->cardsUp++; }

void AdPacing::cardGone() {
    if (state_->cardsUp > 0) state_->cardsUp--;
    state_->lastGone = state_->timeline.now();
}

void AdPacing::completeAfter(double delay, std::function<void()> complete) {
    completeAfter(state_, delay, std::move(complete));
}

void AdPacing::completeAfter(const std::shared_ptr<State>& state, double delay, std::function<void()> complete) {
    std::weak_ptr<State> weak = state;
    state->timeline.after(delay, [weak, complete = std::move(complete)]() mutable {
        auto s = weak.lock();
        if (!s) return;
        const double left = s->wait();
        if (left <= 0.0) return complete();
        completeAfter(s, left, std::move(complete));
    });
}

}  // namespace tb::sdk
