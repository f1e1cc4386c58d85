#include "platform/physics/collider.h"

#include "platform/core/engine_services.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/trigger_physics.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace tb {

void Collider::awake() {
    if (TriggerPhysics* p = triggerPhysics(engine())) p->add(*this);
}

void Collider::onDestroy() {
    if (TriggerPhysics* p = triggerPhysics(engine())) p->remove(*this);
}

WorldShape Collider::worldShape() const { return worldShape(worldPose(gameObject())); }

Rigidbody* Collider::attachedRigidbody() const {
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (Rigidbody* body = o->getComponent<Rigidbody>()) return body;
    return nullptr;
}

namespace {
float maxAbs(const glm::vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
}  // namespace

WorldShape SphereCollider::worldShape(const WorldPose& pose) const {
    WorldShape s;
    s.kind = WorldShape::Kind::Sphere;
    s.a = s.b = pose.point(center);
    s.radius = radius * maxAbs(pose.scale);
    return s;
}

WorldShape BoxCollider::worldShape(const WorldPose& pose) const {
    WorldShape s;
    s.kind = WorldShape::Kind::Box;
    s.a = pose.point(center);
    const glm::vec3 basis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i) s.axes[i] = pose.rotation * basis[i];
    s.half = glm::abs(size * pose.scale) * 0.5f;
    return s;
}

WorldShape CapsuleCollider::worldShape(const WorldPose& pose) const {
    const int axis = std::clamp(direction, 0, 2);
    const glm::vec3 scale = glm::abs(pose.scale);
    float across = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, scale[i]);
    WorldShape s;
    s.kind = WorldShape::Kind::Capsule;
    s.radius = radius * across;
    const float halfSegment = std::max(0.0f, height * 0.5f * scale[axis] - s.radius);
    glm::vec3 along(0.0f);
    along[axis] = 1.0f;
    const glm::vec3 mid = pose.point(center);
    const glm::vec3 dir = pose.rotation * along;
    s.a = mid - dir * halfSegment;
    s.b = mid + dir * halfSegment;
    return s;
}

}  // namespace tb
