#pragma once
// A scene object: name, tag, active flag, ordered children, a transform and
// its components. Left-handed, y up: +z is forward, +x right; a positive
// angle about up turns the nose to the right.
#include "platform/core/handle.h"
#include "platform/core/ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

namespace tb {

class Component;
class World;

enum class Space { Self, World };

class GameObject {
public:
    GameObject(World& world, ObjectId id, std::string name);

    // Identity
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    ObjectId id() const { return id_; }
    ObjectRef ref() const;
    World& world() const { return *world_; }
    std::string path() const;  // "Canvas/Pause Button", for log lines

    // Activation. Activating runs wake/enable hooks of the subtree at once.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool destroyed() const { return destroyPending_; }

    // Hierarchy
    GameObject* parent() const;
    // The parent's handle without resolving it: a cheap way to see that a
    // cached chain of ancestors still holds (it changes on every re-parent).
    ObjectId parentId() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject& child(int index) const;  // throws MissingReference when absent
    GameObject* tryChild(int index) const;
    const std::vector<ObjectId>& childIds() const { return children_; }
    int siblingIndex() const;
    // Re-parent; keepWorld leaves the world position, rotation and scale as they were.
    void setParent(GameObject* parent, bool keepWorld = true);
    GameObject* findChild(std::string_view name) const;  // direct child by name

    // Local transform. Each writable accessor counts a possible change of
    // pose (`poseVersion`), which lets the physics pass over colliders whose
    // transforms nobody touched. Use the reference within the statement or
    // hook that asked for it: a write through a reference kept until a later
    // frame would go uncounted.
    const glm::vec3& localPosition() const { return localPosition_; }
    glm::vec3& localPosition() {
        notePoseWrite();
        return localPosition_;
    }
    const glm::quat& localRotation() const { return localRotation_; }
    glm::quat& localRotation() {
        notePoseWrite();
        return localRotation_;
    }
    const glm::vec3& localScale() const { return localScale_; }
    glm::vec3& localScale() {
        notePoseWrite();
        return localScale_;
    }
    // Moves on with every writable access to the local transform (reads
    // through a non-const object count too: a check that sees it move must
    // still compare the values).
    std::uint32_t poseVersion() const { return poseVersion_; }
    // Watching an object's pose: while anyone watches it, every writable
    // access to its transform and every re-parent also moves the world's
    // count of watched pose writes (World::watchedPoseWrites), so a watcher
    // of many objects that rarely move (the physics, over the still volumes
    // and their parents) learns that none moved from one number.
    void watchPose() { ++poseWatchers_; }
    void unwatchPose() {
        if (poseWatchers_ > 0) --poseWatchers_;
    }

    // World transform, derived through the parents.
    glm::vec3 position() const { return parent_.isNull() ? localPosition_ : positionUnderParent(); }
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const { return rotation() * local; }

    void translate(const glm::vec3& delta, Space space = Space::Self);
    void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void rotateAround(const glm::vec3& axis, float degrees, Space space = Space::Self);
    void lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);

    // Components
    const std::vector<ComponentId>& componentIds() const { return components_; }
    template <class T>
    T* getComponent() const {
        for (ComponentId c : components_)
            if (auto* t = dynamic_cast<T*>(componentAt(c))) return t;
        return nullptr;
    }
    template <class T>
    T& component() const {  // throws MissingReference when absent
        if (T* t = getComponent<T>()) return *t;
        throwMissingComponent(T::className());
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    // On this object or on one of its nearest `levels` ancestors.
    template <class T>
    T* getComponentInParents(int levels) const;

    // Survives scene loads (the root object it belongs to).
    void keepAcrossLoads();
    bool survivesLoads() const { return survivesLoads_; }

    // Position, rotation and scale in the world, in one pass.
    void worldPose(glm::vec3& position, glm::quat& rotation, glm::vec3& scale) const;

private:
    friend class World;
    void notePoseWrite() {
        ++poseVersion_;
        if (poseWatchers_ > 0) countWatchedWrite();
    }
    void countWatchedWrite();
    glm::vec3 positionUnderParent() const;
    bool unturnedAndUnscaled() const {
        return localRotation_ == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) && localScale_ == glm::vec3(1.0f);
    }
    Component* componentAt(ComponentId id) const;
    [[noreturn]] void throwMissingComponent(const char* type) const;

    World* world_;
    ObjectId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool survivesLoads_ = false;
    ObjectId parent_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::uint32_t poseVersion_ = 0;
    std::uint32_t poseWatchers_ = 0;
    std::vector<ObjectId> children_;
    std::vector<ComponentId> components_;
};

// Euler angles in degrees, applied z, then x, then y (yaw last), the usual
// convention of y-up game engines.
glm::quat quatFromEuler(const glm::vec3& degrees);
glm::vec3 eulerFromQuat(const glm::quat& q);

template <class T>
T* GameObject::getComponentInParents(int levels) const {
    const GameObject* o = this;
    for (int depth = 0; o && depth <= levels; ++depth, o = o->parent())
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (int i = 0; i < childCount(); ++i)
        if (T* t = child(i).getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

}  // namespace tb
