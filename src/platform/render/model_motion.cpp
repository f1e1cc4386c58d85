/*
 * Blends up to three clips per object each frame: slots 0 and 1 hold what the animator, clip
 * player or stopped rule selects, slot 2 the turn. beginFrame sets the step and frame number that
 * every choose call reads, and endFrame drops states whose number is stale, so the calls must keep
 * that order. State is kept per object between frames, which lets phase and turn rate build up
 * gradually.
 */
#include "platform/render/model_motion.h"

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/core/object.h"
#include "platform/ui/mesh_renderer.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace tb {

namespace {

// The generation fills the high 32 bits, so a new object reusing an index does not inherit the old
// one's phase.
std::uint64_t keyOf(ObjectId id) { return (static_cast<std::uint64_t>(id.generation) << 32) | id.index; }

ClipMix mixOf(const ModelData& model, const ClipChoice& choice, float time, float weight) {
    return {model.clip(choice.clip), time, weight, choice.loop};
}

}  // namespace

void ModelMotion::beginFrame(float time) {
    // The first frame and a clock that runs backwards both give a step of 0. A jump from 2.0 to
    // 2.5 counts as 0.1, so clips do not leap after a stall.
    dt_ = last_ < 0.0f ? 0.0f : std::clamp(time - last_, 0.0f, 0.1f);
    last_ = time;
    ++frame_;
}

void ModelMotion::endFrame() {
    for (auto it = states_.begin(); it != states_.end();)
        it = it->second.frame == frame_ ? std::next(it) : states_.erase(it);
}

// How fast the object turns about the vertical, smoothed over a few frames
// so a single jerk of the steering does not snap the body.
void ModelMotion::track(State& s, const GameObject& object) const {
    glm::vec3 f = object.forward();
    f.y = 0.0f;
    const float len = glm::length(f);
    if (len < 1e-4f) return;
    f /= len;
    if (dt_ > 0.0f && glm::length(s.forward) > 0.5f) {
        const float sine = glm::cross(s.forward, f).y, cosine = glm::dot(s.forward, f);
        const float rate = glm::degrees(std::atan2(sine, cosine)) / dt_;
        // At a step of 1/60 the factor is 0.1: a steady 90 degrees a second shows as 9 after one
        // frame, then 17.1.
        s.turn += (rate - s.turn) * std::min(1.0f, dt_ * 6.0f);
    }
    s.forward = f;
}

ClipMixes ModelMotion::choose(const GameObject& object, const ModelData& model, const ClipRules& rules) {
    State& s = states_[keyOf(object.id())];
    if (s.frame == 0) s.phase = static_cast<float>(object.id().index % 17u) * 0.37f;  // shoals not in step
    s.frame = frame_;
    track(s, object);
    ClipMixes out{};
    const Animator* animator = object.getComponentInParents<Animator>(MeshRenderer::kDriverLevels);
    const ClipPlayer* player = object.getComponentInParents<ClipPlayer>(MeshRenderer::kDriverLevels);
    if (animator && animator->hasController() && animator->enabled()) {
        const ClipChoice* choice = rules.find(animator->currentStateName());
        float pace = choice ? choice->pace : 1.0f;
        if (!rules.paceParameter.empty())
            pace *= std::max(rules.leastPace, std::abs(animator->getFloat(rules.paceParameter)) / rules.paceAt);
        // The pace is summed step by step; multiplying the clock by it would make the clip jump
        // whenever the speed changed.
        s.phase += dt_ * pace;
        if (choice)
            out[0] =
                mixOf(model, *choice, choice->loop ? s.phase : animator->stateTime() * choice->pace, choice->weight);
    } else if (player && player->enabled() && !player->clips.empty()) {
        s.phase += dt_;
        // The two strongest clips (a cross-fade holds two at most).
        std::size_t n = 0;
        for (const std::string& name : player->clips) {
            const float w = player->weight(name);
            const ClipChoice* choice = rules.find(name);
            if (w <= 0.0f || !choice || n == 2) continue;
            out[n++] = {model.clip(choice->clip), s.phase * choice->pace, w * choice->weight, true};
        }
    } else if (!rules.stopped.empty()) {
        s.phase += dt_;
        out[0] = {model.clip(rules.stopped), s.phase, 1.0f, true};
    }
    // Bent into a turn, in step with the swim.
    const float bend = std::min(1.0f, std::abs(s.turn) / rules.turnFull);
    const int turn = model.clip(s.turn > 0.0f ? rules.turnRight : rules.turnLeft);
    if (turn >= 0 && bend > 0.05f) {
        // A bend of 0.25 scales the other clips to 0.75, so a total weight of 1 stays 1.
        for (ClipMix& m : out) m.weight *= 1.0f - bend;
        out[2] = {turn, s.phase, bend, true};
    }
    return out;
}

}  // namespace tb
