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

namespace tb {

class Rigidbody;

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

    // The shape's fields go through setters, each of which moves the shape's
    // version: the physics reads a still volume's shape again only when its
    // version or its transform moved, instead of comparing every field of
    // every volume each step.
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger) {
        isTrigger_ = trigger;
        shapeChanged();
    }
    const glm::vec3& center() const { return center_; }  // in the object's local space
    void setCenter(const glm::vec3& center) {
        center_ = center;
        shapeChanged();
    }
    std::uint32_t shapeVersion() const { return shapeVersion_; }

    virtual ShapeFrame shapeFrame(const glm::quat& rotation, const glm::vec3& scale) const = 0;
    WorldShape worldShape(const WorldPose& pose) const {
        return shapeFrame(pose.rotation, pose.scale).placed(pose.position);
    }
    WorldShape worldShape() const;

    // The rigid body this collider moves with: on its own object or the
    // nearest ancestor that has one; nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    friend class TriggerPhysics;
    void shapeChanged();
    void wakeInPhysics();

    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    int physicsSlot_ = -1;
    std::uint32_t shapeVersion_ = 0;

    template <class T>
    static void describeBase(ScriptClass<T>& c) {
        c.field("isTrigger", &T::isTrigger_).field("center", &T::center_);
    }
};

class SphereCollider : public Collider {
public:
    static const char* className() { return "SphereCollider"; }
    static void describe(ScriptClass<SphereCollider>& c) {
        describeBase(c);
        c.field("radius", &SphereCollider::radius_);
    }
    float radius() const { return radius_; }
    void setRadius(float radius) {
        radius_ = radius;
        shapeChanged();
    }
    ShapeFrame shapeFrame(const glm::quat& rotation, const glm::vec3& scale) const override;
    using Collider::worldShape;

private:
    float radius_ = 0.5f;
};

class BoxCollider : public Collider {
public:
    static const char* className() { return "BoxCollider"; }
    static void describe(ScriptClass<BoxCollider>& c) {
        describeBase(c);
        c.field("size", &BoxCollider::size_);
    }
    const glm::vec3& size() const { return size_; }
    void setSize(const glm::vec3& size) {
        size_ = size;
        shapeChanged();
    }
    ShapeFrame shapeFrame(const glm::quat& rotation, const glm::vec3& scale) const override;
    using Collider::worldShape;

private:
    glm::vec3 size_{1.0f};
};

class CapsuleCollider : public Collider {
public:
    static const char* className() { return "CapsuleCollider"; }
    static void describe(ScriptClass<CapsuleCollider>& c) {
        describeBase(c);
        c.field("radius", &CapsuleCollider::radius_)
            .field("height", &CapsuleCollider::height_)
            .field("direction", &CapsuleCollider::direction_);
    }
    float radius() const { return radius_; }
    float height() const { return height_; }      // end to end, caps included
    int direction() const { return direction_; }  // local axis of the length: 0 x, 1 y, 2 z
    void setRadius(float radius) {
        radius_ = radius;
        shapeChanged();
    }
    void setHeight(float height) {
        height_ = height;
        shapeChanged();
    }
    void setDirection(int direction) {
        direction_ = direction;
        shapeChanged();
    }
    ShapeFrame shapeFrame(const glm::quat& rotation, const glm::vec3& scale) const override;
    using Collider::worldShape;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace tb
