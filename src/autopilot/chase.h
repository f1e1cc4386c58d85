#pragma once
// The autopilot's steering: from what the screen shows (where the predator
// is and faces, where the swimmers are and how they move) to the two stick
// axes. Pure geometry on the water plane (x, z), so it is testable alone.
#include <glm/vec2.hpp>

#include <vector>

namespace tb::autopilot {

struct SwimmerSight {
    unsigned id = 0;  // stays the same for one swimmer while the level runs
    glm::vec2 position{0.0f};
    glm::vec2 velocity{0.0f};  // units per second, estimated from two frames
};

struct PredatorSight {
    glm::vec2 position{0.0f};
    glm::vec2 forward{0.0f, 1.0f};  // unit
    float speed = 8.0f;             // units per second when swimming
    float turnRate = 110.0f;        // degrees per second
};

struct Stick {
    float horizontal = 0.0f;
    float vertical = 0.0f;
};

struct ChaseArea {
    float halfSize = 53.0f;  // stay within |x|, |z| < halfSize
};

// Where the predator meets a swimmer that keeps its course, looking at most
// `horizon` seconds ahead.
glm::vec2 interceptPoint(const PredatorSight& p, const SwimmerSight& s, float horizon = 2.0f);

// Seconds to reach the swimmer: the turn and then the run.
float reachCost(const PredatorSight& p, const SwimmerSight& s);

// Index of the swimmer to chase, or -1 for none. Keeps `current` unless
// another is clearly closer, so the predator does not dither between two.
int pickTarget(const PredatorSight& p, const std::vector<SwimmerSight>& swimmers, int current);

// The stick that steers the predator onto `point`: full ahead, turning
// towards it, except when it lies inside the turning circle (then straight
// on until it can be reached) or when the predator nears the area's edge.
Stick steerTowards(const PredatorSight& p, glm::vec2 point, const ChaseArea& area = {});

}  // namespace tb::autopilot
