#pragma once
// A model's pose: the clips that play on it, each at its own time and
// weight, mixed into the joints' matrices the scene shader skins with. Where
// the weights add up to less than one the rest pose makes up the difference.
#include "platform/model/model_data.h"

#include <array>
#include <cstddef>

namespace tb {

struct ClipMix {
    int clip = -1;      // index into ModelData::clips
    float time = 0.0f;  // seconds; wraps round the clip when `loop`
    float weight = 0.0f;
    bool loop = true;
};

using JointPalette = std::array<glm::mat4, kMaxJoints>;

// Fills `palette` (entries past the model's joints are identity). `scratch`
// keeps its capacity between calls.
void poseModel(const ModelData& model, const ClipMix* mixes, std::size_t count, std::vector<ModelNode>& scratch,
               JointPalette& palette);

}  // namespace tb
