/*
 * Ties colliders to the physics over their lifetime and works out their shapes in world terms.
 * Enabling, disabling and shape setters all end in a wake call, while the shapeFrame overrides
 * combine local fields with rotation and scale, leaving the position to be added by
 * ShapeFrame::placed.
 */
#include "platform/physics/collider.h"

#include "platform/core/engine_services.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/physics.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace tb {

void Collider::awake() { engine().physics().add(*this); }

// The physics passes over still volumes: every change it would not see in
// a transform wakes this one.
void Collider::wakeInPhysics() {
    // The slot starts at -1, so a setter called before the collider is registered wakes nothing.
    if (physicsSlot_ < 0) return;
    engine().physics().wake(*this);
}

void Collider::onEnable() { wakeInPhysics(); }

void Collider::onDisable() { wakeInPhysics(); }

void Collider::shapeChanged() {
    // Counts calls, not differences: setting the same value again also moves the version.
    ++shapeVersion_;
    wakeInPhysics();
}

void Collider::onDestroy() { engine().physics().remove(*this); }

WorldShape Collider::worldShape() const { return worldShape(worldPose(gameObject())); }

Rigidbody* Collider::attachedRigidbody() const {
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (Rigidbody* body = o->getComponent<Rigidbody>()) return body;
    return nullptr;
}

namespace {
float maxAbs(const glm::vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
}  // namespace

// Each computes exactly what WorldPose::point gives for the centre, minus
// the position: rotation * (scale * centre).
ShapeFrame SphereCollider::shapeFrame(const glm::quat& rotation, const glm::vec3& scale) const {
    ShapeFrame f;
    f.shape.kind = WorldShape::Kind::Sphere;
    f.offset = rotation * (scale * center_);
    // A sphere stays a sphere under uneven scale by taking the largest factor: radius 0.5 at scale
    // (1, -3, 2) becomes 1.5.
    f.shape.radius = radius_ * maxAbs(scale);
    return f;
}

ShapeFrame BoxCollider::shapeFrame(const glm::quat& rotation, const glm::vec3& scale) const {
    ShapeFrame f;
    f.shape.kind = WorldShape::Kind::Box;
    f.offset = rotation * (scale * center_);
    const glm::vec3 basis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i) f.shape.axes[i] = rotation * basis[i];
    // The absolute value keeps the half extents from going negative under a mirroring scale.
    f.shape.half = glm::abs(size_ * scale) * 0.5f;
    return f;
}

ShapeFrame CapsuleCollider::shapeFrame(const glm::quat& rotation, const glm::vec3& scale) const {
    // Clamped because the value indexes vectors below and the setter accepts any int.
    const int axis = std::clamp(direction_, 0, 2);
    const glm::vec3 size = glm::abs(scale);
    float across = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, size[i]);
    ShapeFrame f;
    f.shape.kind = WorldShape::Kind::Capsule;
    f.shape.radius = radius_ * across;
    // Height 2 and radius 0.5 at scale 1 leave a half segment of 0.5. Scaled by 2 across the axis,
    // the radius becomes 1 and the segment 0, so the capsule becomes a sphere.
    const float halfSegment = std::max(0.0f, height_ * 0.5f * size[axis] - f.shape.radius);
    glm::vec3 along(0.0f);
    along[axis] = 1.0f;
    f.offset = rotation * (scale * center_);
    f.halfAxis = (rotation * along) * halfSegment;
    return f;
}

}  // namespace tb
