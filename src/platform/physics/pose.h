#pragma once
// An object's world position, rotation and scale in one walk up its parents
// (the object's own accessors walk the chain once per quantity).
#include "platform/core/object.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace tb {

struct WorldPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    glm::vec3 point(const glm::vec3& local) const { return position + rotation * (scale * local); }
};

WorldPose worldPose(const GameObject& object);

}  // namespace tb
