#include "platform/render/occluders.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace tb {

void Occluders::add(const glm::vec3& centre, const glm::quat& rotation, const glm::vec3& half) {
    Box b{centre,
          {rotation * glm::vec3(1, 0, 0), rotation * glm::vec3(0, 1, 0), rotation * glm::vec3(0, 0, 1)},
          glm::abs(half)};
    boxes_.push_back(b);
}

// The segment against each box by slabs: the part of the segment (0 to 1)
// inside all three slabs of a box is inside it.
bool Occluders::hide(const glm::vec3& eye, const glm::vec3& point) const {
    constexpr float kOnTheFace = 1e-3f;  // a label on a card's face is not behind it
    const glm::vec3 d = point - eye;
    for (const Box& b : boxes_) {
        float enter = 0.0f, leave = 1.0f;
        bool misses = false;
        for (int i = 0; i < 3 && !misses; ++i) {
            const float start = glm::dot(eye - b.centre, b.axes[i]);
            const float along = glm::dot(d, b.axes[i]);
            if (std::abs(along) < 1e-9f) {
                misses = std::abs(start) > b.half[i];
                continue;
            }
            float t0 = (-b.half[i] - start) / along, t1 = (b.half[i] - start) / along;
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            misses = enter > leave;
        }
        if (!misses && enter > 0.0f && leave < 1.0f - kOnTheFace) return true;
    }
    return false;
}

}  // namespace tb
