#pragma once
// A move along the object's own axes, as translate(d, Space::Self) makes it,
// worked out in the parent's space: the swimmers move like this every frame,
// and going through world space walks the parents several times.
#include "platform/core/exact_simd.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <cstring>
#include <utility>

namespace tb::game {

// Exactly 1 on every axis. One bit pattern is 1.0f, so comparing the bits is
// comparing the values, in two integer compares instead of three float ones.
inline bool isUnitScale(const glm::vec3& s) {
    std::uint64_t xy;
    std::uint32_t z;
    std::memcpy(&xy, &s.x, sizeof xy);
    std::memcpy(&z, &s.z, sizeof z);
    return xy == 0x3f8000003f800000ull && z == 0x3f800000u;
}

inline void moveAlongOwnAxes(GameObject& o, const glm::vec3& delta) {
    const glm::quat& rotation = std::as_const(o).localRotation();  // a read: no pose write counted
    // The parent's lossyScale(), multiplied up the chain in the same order,
    // through the world's inline lookup: forty swimmers pay this every frame.
    const World& world = o.world();
    if (const GameObject* parent = world.object(o.parentId())) {
        glm::vec3 s = parent->localScale();
        for (const GameObject* p = world.object(parent->parentId()); p; p = world.object(p->parentId()))
            s *= p->localScale();
        // Dividing by an exact 1 leaves every value as it was (signed zeros
        // and NaNs too), and containers are almost always unscaled.
        if (!isUnitScale(s)) {
            glm::vec3 step = simd::rotate(rotation, delta);
            for (int i = 0; i < 3; ++i)
                if (s[i] != 0.0f) step[i] /= s[i];
            o.localPosition() += step;
            return;
        }
    }
    simd::addRotated(o.localPosition(), rotation, delta);
}

}  // namespace tb::game
