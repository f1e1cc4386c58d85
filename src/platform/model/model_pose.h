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

// What posing works in, kept by the caller between calls so that posing a
// model allocates nothing once these have grown to its size.
struct PoseScratch {
    // A node's weighted sum over the clips; rotations are summed on the rest's
    // side of the sphere and normalised after (close enough for the small
    // blends here).
    struct Sum {
        glm::vec3 translation{0.0f}, scale{0.0f};
        glm::vec4 rotation{0.0f};
    };
    std::vector<ModelNode> nodes;
    std::vector<Sum> sums;
    std::vector<glm::mat4> global;
};

// Fills `palette` (entries past the model's joints are identity).
void poseModel(const ModelData& model, const ClipMix* mixes, std::size_t count, PoseScratch& scratch,
               JointPalette& palette);

}  // namespace tb
