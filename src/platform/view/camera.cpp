#include "platform/view/camera.h"

#include "platform/core/engine_services.h"
#include "platform/core/world.h"
#include "platform/core/object.h"
#include "platform/physics/pose.h"
#include "platform/time/clock.h"
#include "platform/ui/ui_system.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace tb {

Camera* mainCamera(const World& world) {
    GameObject* object = world.findWithTag("MainCamera");
    return object ? object->getComponent<Camera>() : nullptr;
}

Ray Camera::screenPointToRay(glm::vec2 p) const {
    const WorldPose pose = worldPose(gameObject());
    // Pointer positions are on the UI's reference screen, which follows the
    // window's shape (1280x720 headless), as the rendered view does.
    const glm::vec2 screen = engine().ui().referenceScreen().size;
    const float x = 2.0f * p.x / screen.x - 1.0f;
    const float y = 1.0f - 2.0f * p.y / screen.y;
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float aspect = screen.x / screen.y;
    const glm::vec3 local = glm::normalize(glm::vec3(x * tanHalf * aspect, y * tanHalf, 1.0f));
    return Ray{pose.position, glm::normalize(pose.rotation * local)};
}

void FollowCamera::setTarget(GameObject& object) { target = object.ref(); }

void FollowCamera::lateUpdate() {
    GameObject* t = target.tryGet();
    if (!t) return;
    GameObject& self = gameObject();
    const glm::vec3 focus = t->position();
    const glm::vec3 wanted = focus - t->forward() * distance + glm::vec3(0, height, 0);
    const float dt = engine().clock().deltaTime();
    const float blend = smoothing <= 0.0f ? 1.0f : std::clamp(dt * smoothing, 0.0f, 1.0f);
    self.setPosition(self.position() + (wanted - self.position()) * blend);
    self.lookAt(focus);
}

}  // namespace tb
