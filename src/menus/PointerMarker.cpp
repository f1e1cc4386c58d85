/*
 * Puts its object where the pointer's ray crosses a plane of constant z.
 */
#include "menus/PointerMarker.h"

#include "platform/core/world.h"
#include "platform/view/camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

#include <cmath>

namespace tb::game {

void PointerMarker::follow() {
    GameObject* cameraObject = world().findWithTag("MainCamera");
    const Camera* camera = cameraObject ? cameraObject->getComponent<Camera>() : nullptr;
    if (!camera) return;
    const Ray ray = camera->screenPointToRay(input().pointerPosition());
    // Also keeps the division below away from zero.
    if (std::abs(ray.direction.z) < 1e-6f) return;  // looking along the plane
    // With planeZ 0, origin z -10 and direction z 0.5, t is 20.
    const float t = (planeZ - ray.origin.z) / ray.direction.z;
    if (t <= 0.0f) return;  // the plane is behind the camera
    self().setPosition(ray.origin + ray.direction * t);
}

void PointerMarker::syncContacts() {
    // Without a collider there are no contacts to refresh.
    if (Collider* collider = self().getComponent<Collider>()) engine().physics().syncContactsOf(*collider);
}

}  // namespace tb::game
