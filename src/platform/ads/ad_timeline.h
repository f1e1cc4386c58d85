#pragma once
// The networks' notion of time: work due after a number of real seconds,
// checked on the main thread at the start of every frame while something is
// pending. Real time is the engine's unscaled clock, so pausing the game does
// not hold an ad back and fixed-step runs stay reproducible.
#include <cstdint>
#include <functional>
#include <memory>

namespace tb::sdk {

class AdTimeline {
public:
    using Now = std::function<double()>;
    using Post = std::function<void(std::function<void()>)>;

    AdTimeline(Now now, Post postToMainThread);
    ~AdTimeline();
    AdTimeline(const AdTimeline&) = delete;
    AdTimeline& operator=(const AdTimeline&) = delete;

    double now() const;
    // Main thread only. Runs `fn` on the main thread at the first frame start
    // at least `seconds` after now; timers due together run in request order.
    void after(double seconds, std::function<void()> fn);
    std::size_t pending() const;
    // No timer runs after this; the engine is going away.
    void shutdown();

private:
    struct State;
    static void tick(const std::shared_ptr<State>& state);
    static void queueTick(const std::shared_ptr<State>& state);
    std::shared_ptr<State> state_;
};

}  // namespace tb::sdk
