#pragma once
// How each drawn model moves: which of its file's clips play, at what time
// and weight, chosen by the clip table from what drives the object (its
// animator's state, its clip player's clips, or nothing). Looping clips run
// on a phase of the object's own that advances at a pace: with the
// animator's speed parameter where the table names one, so a tail beats
// faster as the body swims faster. A turning model bends into the turn.
// Only the window build keeps this; headless runs never pose a model.
#include "platform/core/handle.h"
#include "platform/model/clip_table.h"
#include "platform/model/model_pose.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <unordered_map>

namespace tb {

class GameObject;

using ClipMixes = std::array<ClipMix, 3>;

class ModelMotion {
public:
    // Once a frame, before the objects: `time` is the scene's clock.
    void beginFrame(float time);
    // This frame's clips for `object` (unused entries have weight 0).
    ClipMixes choose(const GameObject& object, const ModelData& model, const ClipRules& rules);
    // After the objects: forgets the ones not drawn this frame.
    void endFrame();

private:
    struct State {
        float phase = 0.0f;
        float turn = 0.0f;  // degrees a second, smoothed; + to the right
        glm::vec3 forward{0.0f};
        std::uint32_t frame = 0;
    };
    void track(State& s, const GameObject& object) const;

    std::unordered_map<std::uint64_t, State> states_;
    float last_ = -1.0f, dt_ = 0.0f;
    std::uint32_t frame_ = 0;
};

}  // namespace tb
