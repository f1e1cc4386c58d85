#pragma once
// Where an off-screen thing's marker sits on the screen's edge: on the line
// from the screen's centre towards the thing's projection, pulled in to a
// rect inside the screen (clear of the bars along its edges), never along
// the rect's bottom edge.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>

namespace tb::game {

struct EdgeMark {
    bool onScreen = false;   // inside the rect and in front: its own marker shows it
    glm::vec2 at{0.0f};      // the marker's centre, pixels, y down
    glm::vec2 toward{0.0f};  // unit direction on the screen from `at` towards the thing
};

// In front of the eye and inside the rect: EdgeMark::onScreen, without the
// rest of the mark (a marker's search asks it of every swimmer).
inline bool onScreen(const glm::vec3& projected, glm::vec2 rectMin, glm::vec2 rectMax) {
    return projected.z > 0.0f && projected.x >= rectMin.x && projected.x <= rectMax.x && projected.y >= rectMin.y &&
           projected.y <= rectMax.y;
}

// `projected`: pixels (y down) and, as z, the distance in front of the eye;
// behind the eye a projection mirrors x and y through the centre, so the
// direction is turned back.
inline EdgeMark edgeMarkFor(const glm::vec3& projected, glm::vec2 rectMin, glm::vec2 rectMax) {
    EdgeMark mark;
    const glm::vec2 p(projected.x, projected.y);
    if (onScreen(projected, rectMin, rectMax)) {
        mark.onScreen = true;
        mark.at = p;
        return mark;
    }
    const glm::vec2 centre = (rectMin + rectMax) * 0.5f, half = (rectMax - rectMin) * 0.5f;
    glm::vec2 d = p - centre;
    if (projected.z <= 0.0f) d = -d;
    // Straight behind: below the predator is as good a side as any.
    if (std::abs(d.x) < 1e-4f && std::abs(d.y) < 1e-4f) d = {0.0f, 1.0f};
    const float reach = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f,
                                 std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f);
    mark.at = centre + d * reach;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    mark.toward = d / len;
    // The bottom edge runs under the predator and between the stick and the
    // dive button: a mark due there slides to the nearer bottom corner, its
    // tip turned to point from there.
    if (std::abs(d.y) * half.x > std::abs(d.x) * half.y && d.y > 0.0f) {
        mark.at = {d.x >= 0.0f ? rectMax.x : rectMin.x, rectMax.y};
        const glm::vec2 to = projected.z > 0.0f ? p - mark.at : d;
        const float toLen = std::sqrt(to.x * to.x + to.y * to.y);
        if (toLen > 1e-4f) mark.toward = to / toLen;
    }
    return mark;
}

}  // namespace tb::game
