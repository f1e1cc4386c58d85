#pragma once
// Game time. Frame time is clamped so a stall does not fire a burst of physics
// steps; the time scale multiplies it (0 freezes game time, physics steps and
// every wait, while per-frame hooks still run with a frame time of 0).
#include <cstdint>

namespace tb {

class Clock {
public:
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;

    // Starts a frame of `realSeconds`; returns how many physics steps are due.
    int beginFrame(float realSeconds);
    // A frame in which the game is suspended: only real time moves, and the
    // frame is not counted (game time, physics and waits stand still).
    void passRealTime(float realSeconds);

    double time() const { return inFixedStep_ ? fixedTime_ : time_; }  // scaled game seconds
    float deltaTime() const { return inFixedStep_ ? kFixedStep : deltaTime_; }
    double unscaledTime() const { return unscaledTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    std::uint64_t frameCount() const { return frameCount_; }

    // The frame loop brackets each physics step with these.
    void enterFixedStep() {
        inFixedStep_ = true;
        fixedTime_ += kFixedStep;
    }
    void leaveFixedStep() { inFixedStep_ = false; }
    bool inFixedStep() const { return inFixedStep_; }

private:
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    float deltaTime_ = 0.0f;
    double unscaledTime_ = 0.0;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    double accumulator_ = 0.0;
    std::uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace tb
