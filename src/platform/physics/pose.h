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
    // The pose of a child with this pose as its parent's.
    void descend(const GameObject& child) {
        position = point(child.localPosition());
        rotation = rotation * child.localRotation();
        scale = scale * child.localScale();
    }
};

WorldPose worldPose(const GameObject& object);

}  // namespace tb
