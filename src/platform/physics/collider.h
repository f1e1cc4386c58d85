#pragma once
// Colliders: a sphere, a box or a capsule, solid or a trigger volume, with an
// enabled flag. A collider takes part in the physics step while it is enabled
// and its object is active in the hierarchy; it registers itself with the
// physics when its object first wakes and leaves when it is destroyed.
#include "platform/core/component.h"
#include "platform/core/script_class.h"
#include "platform/physics/pose.h"
#include "platform/physics/shapes.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <cstring>

namespace tb {

class Rigidbody;

// Everything besides the transform that decides a collider's shape.
// Compared as bits, like the transforms: the same bits give the same shape,
// and a few integer compares beat seven float ones in the step's hot loop.
struct ColliderParams {
    float v[8] = {};  // the last one is padding, always 0
    friend bool operator==(const ColliderParams& a, const ColliderParams& b) {
        std::uint64_t differ = 0;
        for (int i = 0; i < 8; i += 2) {
            std::uint64_t x, y;
            std::memcpy(&x, &a.v[i], 8);
            std::memcpy(&y, &b.v[i], 8);
            differ |= x ^ y;
        }
        return differ == 0;
    }
};

// A world shape split by what it depends on: the rotation and the scale
// give everything but where it stands, which the position adds. A body that
// only moves (a swimmer between waypoints) keeps its frame and is placed
// again, with the same arithmetic as a shape worked out whole.
struct ShapeFrame {
    WorldShape shape;          // a and b not yet placed
    glm::vec3 offset{0.0f};    // from the object's position to the shape's centre
    glm::vec3 halfAxis{0.0f};  // a capsule's: from the centre to each end
    WorldShape placed(const glm::vec3& position) const {
        WorldShape s = shape;
        const glm::vec3 mid = position + offset;
        if (s.kind == WorldShape::Kind::Capsule) {
            s.a = mid - halfAxis;
            s.b = mid + halfAxis;
        } else {
            s.a = mid;
            if (s.kind == WorldShape::Kind::Sphere) s.b = mid;
        }
        return s;
    }
};

class Collider : public Component {
public:
    static const char* className() { return "Collider"; }

    bool isTrigger = false;
    glm::vec3 center{0.0f};  // in the object's local space

    virtual ShapeFrame shapeFrame(const glm::quat& rotation, const glm::vec3& scale) const = 0;
    WorldShape worldShape(const WorldPose& pose) const {
        return shapeFrame(pose.rotation, pose.scale).placed(pose.position);
    }
    WorldShape worldShape() const;
    virtual ColliderParams params() const = 0;

    // The rigid body this collider moves with: on its own object or the
    // nearest ancestor that has one; nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;

    void awake() override;
    void onDestroy() override;

protected:
    friend class TriggerPhysics;
    int physicsSlot_ = -1;

    template <class T>
    static void describeBase(ScriptClass<T>& c) {
        c.field("isTrigger", &T::isTrigger).field("center", &T::center);
    }
};

class SphereCollider : public Collider {
public:
    static const char* className() { return "SphereCollider"; }
    static void describe(ScriptClass<SphereCollider>& c) {
        describeBase(c);
        c.field("radius", &SphereCollider::radius);
    }
    float radius = 0.5f;
    ShapeFrame shapeFrame(const glm::quat& rotation, const glm::vec3& scale) const override;
    ColliderParams params() const override { return ColliderParams{{center.x, center.y, center.z, radius}}; }
    using Collider::worldShape;
};

class BoxCollider : public Collider {
public:
    static const char* className() { return "BoxCollider"; }
    static void describe(ScriptClass<BoxCollider>& c) {
        describeBase(c);
        c.field("size", &BoxCollider::size);
    }
    glm::vec3 size{1.0f};
    ShapeFrame shapeFrame(const glm::quat& rotation, const glm::vec3& scale) const override;
    ColliderParams params() const override {
        return ColliderParams{{center.x, center.y, center.z, size.x, size.y, size.z}};
    }
    using Collider::worldShape;
};

class CapsuleCollider : public Collider {
public:
    static const char* className() { return "CapsuleCollider"; }
    static void describe(ScriptClass<CapsuleCollider>& c) {
        describeBase(c);
        c.field("radius", &CapsuleCollider::radius)
            .field("height", &CapsuleCollider::height)
            .field("direction", &CapsuleCollider::direction);
    }
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // local axis of the length: 0 x, 1 y, 2 z
    ShapeFrame shapeFrame(const glm::quat& rotation, const glm::vec3& scale) const override;
    ColliderParams params() const override {
        return ColliderParams{{center.x, center.y, center.z, radius, height, static_cast<float>(direction)}};
    }
    using Collider::worldShape;
};

}  // namespace tb
