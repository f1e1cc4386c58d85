/*
 * Keeps timers in a list and posts one tick to the main thread per frame while there are any. The
 * state is held by shared pointer, and each posted tick has only a weak one, so a tick that runs
 * after the timeline is gone does nothing.
 */
#include "platform/ads/ad_timeline.h"

#include <algorithm>
#include <vector>

namespace tb::sdk {

struct AdTimeline::State {
    Now now;
    Post post;
    struct Timer {
        double due;
        std::uint64_t seq;
        std::function<void()> fn;
    };
    std::vector<Timer> timers;
    std::uint64_t nextSeq = 0;
    bool tickQueued = false;
    bool down = false;
};

AdTimeline::AdTimeline(Now now, Post postToMainThread) : state_(std::make_shared<State>()) {
    state_->now = std::move(now);
    state_->post = std::move(postToMainThread);
}

AdTimeline::~AdTimeline() { shutdown(); }

double AdTimeline::now() const { return state_->now(); }

std::size_t AdTimeline::pending() const { return state_->timers.size(); }

void AdTimeline::shutdown() {
    state_->down = true;
    state_->timers.clear();
}

void AdTimeline::after(double seconds, std::function<void()> fn) {
    State& s = *state_;
    if (s.down) return;
    s.timers.push_back({s.now() + std::max(0.0, seconds), s.nextSeq++, std::move(fn)});
    queueTick(state_);
}

void AdTimeline::queueTick(const std::shared_ptr<State>& state) {
    if (state->tickQueued || state->down || state->timers.empty()) return;
    state->tickQueued = true;
    std::weak_ptr<State> weak = state;
    state->post([weak] {
        if (auto locked = weak.lock()) tick(locked);
    });
}

// Runs what is due, then asks to be called again next frame while timers
// remain. Timers added by the work that runs here wait for a later frame.
void AdTimeline::tick(const std::shared_ptr<State>& state) {
    State& s = *state;
    // Cleared before any work runs, so a timer added by that work can queue the next tick itself.
    s.tickQueued = false;
    if (s.down) return;
    const double now = s.now();
    // Due timers move to a local list first, because their functions may add to s.timers and
    // reallocate it.
    std::vector<State::Timer> due;
    auto notDue =
        std::stable_partition(s.timers.begin(), s.timers.end(), [now](const State::Timer& t) { return t.due > now; });
    std::move(notDue, s.timers.end(), std::back_inserter(due));
    s.timers.erase(notDue, s.timers.end());
    // Partitioning leaves request order, so sort by due time; two timers due at 5.0 run by
    // sequence number.
    std::sort(due.begin(), due.end(), [](const State::Timer& a, const State::Timer& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (State::Timer& t : due) {
        // An earlier function in this batch may have shut the timeline down.
        if (s.down) return;
        t.fn();
    }
    queueTick(state);
}

}  // namespace tb::sdk
