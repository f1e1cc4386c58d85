/*
 * Moves real time and scaled game time on by one frame and turns the game time gathered so far
 * into a number of physics steps, carrying the remainder over: 0.05 s at scale 1 gives two steps
 * and keeps 0.01.
 */
#include "platform/time/clock.h"

#include <algorithm>

namespace tb {

int Clock::beginFrame(float realSeconds) {
    realSeconds = std::max(realSeconds, 0.0f);
    ++frameCount_;
    unscaledDeltaTime_ = realSeconds;
    unscaledTime_ += realSeconds;
    deltaTime_ = std::min(realSeconds, kMaxFrameTime) * timeScale_;
    time_ += deltaTime_;
    accumulator_ += deltaTime_;
    // A small tolerance keeps 0.02 s frames from drifting into a skipped step.
    constexpr double kEpsilon = 1e-7;
    int steps = 0;
    while (accumulator_ + kEpsilon >= kFixedStep) {
        accumulator_ -= kFixedStep;
        ++steps;
    }
    // A step taken within the tolerance leaves a tiny negative remainder.
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    return steps;
}

void Clock::passRealTime(float realSeconds) {
    realSeconds = std::max(realSeconds, 0.0f);
    unscaledDeltaTime_ = realSeconds;
    unscaledTime_ += realSeconds;
    deltaTime_ = 0.0f;
}

}  // namespace tb
