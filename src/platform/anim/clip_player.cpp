/*
 * Plays named clips by keeping a weight and a time for each and moving the weights toward their
 * goals every frame. play() switches at once, crossFade() sets goals and a rate for evaluate() to
 * work through, and both record the clip as the target. States match clips by index, so the
 * methods that change them call ensureStates() first.
 */
#include "platform/anim/clip_player.h"

#include "platform/anim/animation_system.h"
#include "platform/core/engine_services.h"
#include "platform/core/world.h"
#include "platform/core/object.h"
#include "platform/device/log.h"

#include <algorithm>
#include <cmath>

namespace tb {

namespace {
const std::string kNoClip;
}

void ClipPlayer::awake() {
    ensureStates();
    // A clip already started before awake() has set target_ and is not replaced by the automatic
    // one.
    if (playAutomatically && !clips.empty() && target_ < 0) play(clips.front());
    if (AnimationSystem* system = animationSystem(engine())) system->add(*this);
}

void ClipPlayer::onDestroy() {
    if (AnimationSystem* system = animationSystem(engine())) system->remove(*this);
}

void ClipPlayer::ensureStates() {
    if (states_.size() != clips.size()) states_.resize(clips.size());
}

int ClipPlayer::clipIndex(std::string_view name) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i] == name) return static_cast<int>(i);
    return -1;
}

void ClipPlayer::crossFade(std::string_view name, float seconds) {
    ensureStates();
    const int index = clipIndex(name);
    if (index < 0) {
        engine().log().errorf("{}: no clip named \"{}\" to play", gameObject().path(), name);
        return;
    }
    // No fade time means an immediate switch; it also keeps the division by seconds below from
    // seeing zero.
    if (seconds <= 0.0f) {
        play(name);
        return;
    }
    ClipState& in = states_[static_cast<std::size_t>(index)];
    if (in.weight == 0.0f) in.time = 0.0f;  // a clip faded in from nothing starts at its beginning
    for (std::size_t i = 0; i < states_.size(); ++i) {
        states_[i].goal = static_cast<int>(i) == index ? 1.0f : 0.0f;
        // The rate is for a full change from 0 to 1, so a partial one ends sooner: with seconds
        // 0.5 the rate is 2, and a clip at weight 0.6 reaches 0 after 0.3 s.
        states_[i].rate = 1.0f / seconds;
    }
    target_ = index;
}

void ClipPlayer::play(std::string_view name) {
    ensureStates();
    const int index = clipIndex(name);
    if (index < 0) {
        engine().log().errorf("{}: no clip named \"{}\" to play", gameObject().path(), name);
        return;
    }
    for (std::size_t i = 0; i < states_.size(); ++i) {
        const bool on = static_cast<int>(i) == index;
        // Weight and goal are set together and the rate is zeroed, which cancels any fade in
        // progress. Playing the current clip again restarts it from time 0.
        states_[i].weight = states_[i].goal = on ? 1.0f : 0.0f;
        states_[i].rate = 0.0f;
        if (on) states_[i].time = 0.0f;
    }
    target_ = index;
}

float ClipPlayer::weight(std::string_view name) const {
    const int index = clipIndex(name);
    return index < 0 || static_cast<std::size_t>(index) >= states_.size()
               ? 0.0f
               : states_[static_cast<std::size_t>(index)].weight;
}

const std::string& ClipPlayer::target() const {
    return target_ < 0 || static_cast<std::size_t>(target_) >= clips.size() ? kNoClip
                                                                            : clips[static_cast<std::size_t>(target_)];
}

// Gives the time until the slowest clip reaches its goal. Clips with rate 0 are not fading and are
// skipped, which also avoids dividing by zero.
float ClipPlayer::fadeRemaining() const {
    float longest = 0.0f;
    for (const ClipState& s : states_)
        if (s.rate > 0.0f) longest = std::max(longest, std::fabs(s.goal - s.weight) / s.rate);
    return longest;
}

void ClipPlayer::evaluate(float dt) {
    ensureStates();
    for (ClipState& s : states_) {
        const float step = s.rate * dt;
        // The step is clamped at the goal: from 0.95 toward 1 with a step of 0.1 the weight
        // becomes 1, not 1.05.
        s.weight = s.weight < s.goal ? std::min(s.goal, s.weight + step) : std::max(s.goal, s.weight - step);
        // Tested after the weight has moved, so a clip that has just faded to 0 stops advancing in
        // this same frame.
        if (s.weight > 0.0f) s.time += dt;
    }
}

}  // namespace tb
