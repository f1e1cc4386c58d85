#pragma once
// Whether a box can be seen: a software GL shades every vertex it is given,
// also those behind the eye, so parts of the scene that lie wholly outside
// the view are left out before they are drawn.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace tb {

// False only when all eight corners lie beyond one and the same side of
// the view volume; in homogeneous form, so corners behind the eye count too.
inline bool boxMayBeSeen(const glm::mat4& viewProjection, const glm::vec3& min, const glm::vec3& max) {
    int beyond[6] = {0, 0, 0, 0, 0, 0};
    for (int k = 0; k < 8; ++k) {
        const glm::vec3 corner(k & 1 ? max.x : min.x, k & 2 ? max.y : min.y, k & 4 ? max.z : min.z);
        const glm::vec4 c = viewProjection * glm::vec4(corner, 1.0f);
        beyond[0] += c.x < -c.w;
        beyond[1] += c.x > c.w;
        beyond[2] += c.y < -c.w;
        beyond[3] += c.y > c.w;
        beyond[4] += c.z < -c.w;
        beyond[5] += c.z > c.w;
    }
    for (int side : beyond)
        if (side == 8) return false;
    return true;
}

}  // namespace tb
