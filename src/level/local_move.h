#pragma once
// A move along the object's own axes, as translate(d, Space::Self) makes it,
// worked out in the parent's space: the swimmers move like this every frame,
// and going through world space walks the parents several times.
#include "platform/core/object.h"

#include <glm/gtc/quaternion.hpp>

namespace tb::game {

inline void moveAlongOwnAxes(GameObject& o, const glm::vec3& delta) {
    glm::vec3 step = o.localRotation() * delta;
    if (const GameObject* parent = o.parent()) {
        const glm::vec3 s = parent->lossyScale();
        for (int i = 0; i < 3; ++i)
            if (s[i] != 0.0f) step[i] /= s[i];
    }
    o.localPosition() += step;
}

}  // namespace tb::game
