#include "level/TurnLean.h"

#include "platform/core/object.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace tb::game {

namespace {

float yawOf(const GameObject& o) {
    const glm::vec3 f = o.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

// The shortest way from one heading to another, degrees.
float turnBetween(float from, float to) { return std::remainder(to - from, 360.0f); }

}  // namespace

void TurnLean::lateUpdate() {
    const GameObject* body = self().parent();
    if (!body) return;
    const float yaw = yawOf(*body), dt = deltaTime();
    if (seen_ && dt > 0.0f) {
        const float rate = turnBetween(lastYaw_, yaw) / dt;
        // Turning right (clockwise from above) banks the right side down.
        const float wanted = std::clamp(-rate * degreesPerTurn, -most, most);
        roll_ += (wanted - roll_) * std::min(1.0f, dt * smoothing);
    }
    lastYaw_ = yaw;
    seen_ = true;
    self().localRotation() = glm::angleAxis(glm::radians(roll_), glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace tb::game
