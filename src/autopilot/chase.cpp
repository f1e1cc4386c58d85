#include "autopilot/chase.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <limits>

namespace tb::autopilot {

namespace {

// Left-handed, y up: seen from above, a forward (x, z) has its right side at (z, -x).
glm::vec2 rightOf(glm::vec2 forward) { return {forward.y, -forward.x}; }

// Signed angle in radians from the heading to `d`; positive is to the right.
float bearing(const PredatorSight& p, glm::vec2 d) {
    return std::atan2(glm::dot(d, rightOf(p.forward)), glm::dot(d, p.forward));
}

float turningRadius(const PredatorSight& p) { return p.speed / glm::radians(p.turnRate); }

}  // namespace

glm::vec2 interceptPoint(const PredatorSight& p, const SwimmerSight& s, float horizon) {
    glm::vec2 aim = s.position;
    for (int i = 0; i < 4; ++i) {
        const float t = std::min(horizon, glm::length(aim - p.position) / p.speed);
        aim = s.position + s.velocity * t;
    }
    return aim;
}

float reachCost(const PredatorSight& p, const SwimmerSight& s) {
    const glm::vec2 aim = interceptPoint(p, s);
    const glm::vec2 d = aim - p.position;
    const float turn = std::abs(bearing(p, d)) / glm::radians(p.turnRate);
    // A swimmer close at the side needs a wide loop first.
    const float loop = glm::length(d) < 2.0f * turningRadius(p) && turn > 0.5f ? 2.5f : 0.0f;
    return turn + loop + glm::length(d) / p.speed;
}

int pickTarget(const PredatorSight& p, const std::vector<SwimmerSight>& swimmers, int current) {
    int best = -1;
    float bestCost = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < swimmers.size(); ++i) {
        const float c = reachCost(p, swimmers[i]);
        if (c < bestCost) {
            bestCost = c;
            best = static_cast<int>(i);
        }
    }
    if (current >= 0 && current < static_cast<int>(swimmers.size()) && best != current &&
        reachCost(p, swimmers[static_cast<std::size_t>(current)]) < bestCost * 1.4f + 0.3f)
        return current;
    return best;
}

Stick steerTowards(const PredatorSight& p, glm::vec2 point, const ChaseArea& area) {
    const float margin = area.halfSize;
    const bool nearEdge = std::abs(p.position.x) > margin || std::abs(p.position.y) > margin;
    const glm::vec2 goal = nearEdge ? glm::vec2(0.0f) : point;
    const glm::vec2 d = goal - p.position;
    const float angle = bearing(p, d);
    Stick stick{0.0f, 1.0f};
    if (std::abs(angle) < glm::radians(3.0f)) return stick;
    const float side = angle > 0.0f ? 1.0f : -1.0f;
    // Inside the circle the predator would turn on, the point cannot be met
    // by turning: run on straight until it falls outside.
    const float r = turningRadius(p);
    const glm::vec2 centre = p.position + rightOf(p.forward) * (side * r);
    if (!nearEdge && glm::length(point - centre) < r * 0.95f) return stick;
    stick.horizontal = side;
    return stick;
}

}  // namespace tb::autopilot
