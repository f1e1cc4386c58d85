/*
 * Keeps the scene's tree of objects and turns local poses into world poses and back. Parents and
 * children are held as ids that the world resolves, so each step up the tree is a lookup there.
 * World values are worked out from the local ones by walking the parents, and the world setters
 * convert through the parent's pose and then write the local value. Changes of parent, tag or
 * survival are reported to the world, which also runs the activation pass.
 */
#include "platform/core/object.h"

#include "platform/core/component.h"
#include "platform/core/world.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <algorithm>

namespace tb {

GameObject::GameObject(World& world, ObjectId id, std::string name) : world_(&world), id_(id), name_(std::move(name)) {}

ObjectRef GameObject::ref() const { return ObjectRef(world_, id_); }

// Built from the object upwards, each parent put in front, so a button two levels down reads
// "Canvas/Panel/Button" with no leading slash.
std::string GameObject::path() const {
    std::string p = name_;
    for (GameObject* o = parent(); o; o = o->parent()) p.insert(0, o->name_ + '/');
    return p;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // While the world is constructing, only the flag changes and no activation pass starts from
    // here.
    if (world_->constructing_ > 0) return;
    GameObject* p = parent();
    // A root has no parent to switch it off, so it counts as under an active one.
    world_->refreshActivation(*this, p ? p->activeInHierarchy_ : true);
}

GameObject* GameObject::parent() const { return world_->object(parent_); }

void GameObject::countWatchedWrite() { ++world_->watchedPoseWrites_; }

// Null for an index out of range, and also for one in range whose id no longer resolves.
GameObject* GameObject::tryChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return world_->object(children_[static_cast<std::size_t>(index)]);
}

GameObject& GameObject::child(int index) const {
    if (GameObject* c = tryChild(index)) return *c;
    throw MissingReference(path() + " has no child " + std::to_string(index) + " (it has " +
                           std::to_string(childCount()) + ")");
}

// Looks at direct children only and gives the first match in list order. A child waiting to be
// destroyed is passed over, so a replacement of the same name is found at once.
GameObject* GameObject::findChild(std::string_view name) const {
    for (ObjectId id : children_)
        if (GameObject* c = world_->object(id); c && c->name_ == name && !c->destroyPending_) return c;
    return nullptr;
}

// Position among the parent's children, or among the world's roots for a top-level object; -1 when
// the list doesn't hold it.
int GameObject::siblingIndex() const {
    const auto& list = parent() ? parent()->children_ : world_->roots_;
    auto it = std::find(list.begin(), list.end(), id_);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
    // The walk starts at newParent itself, so an object can't become its own parent either. A loop
    // in the tree would keep every walk up the parents from ending.
    for (GameObject* p = newParent; p; p = p->parent())
        if (p == this) throw MissingReference(path() + " cannot become a child of its own subtree");
    // Read before any link changes, as these values depend on the old parents.
    const glm::vec3 pos = position();
    const glm::quat rot = rotation();
    const glm::vec3 scale = lossyScale();
    if (poseWatchers_ > 0) countWatchedWrite();  // a new chain of parents: a new world pose
    world_->noteTreeChange();
    if (GameObject* old = parent()) {
        old->children_.erase(std::remove(old->children_.begin(), old->children_.end(), id_), old->children_.end());
    } else {
        world_->removeRoot(id_);
    }
    if (newParent) {
        parent_ = newParent->id_;
        // Joins as the last child; setting the same parent again therefore moves it to the end.
        newParent->children_.push_back(id_);
    } else {
        parent_ = ObjectId{};
        world_->addRoot(id_);
    }
    if (keepWorld) {
        setPosition(pos);
        setRotation(rot);
        const glm::vec3 ps = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
        // World scale 2 under a parent of scale 4 gives local 0.5. An axis where the parent's
        // scale is zero can't be divided and takes the world scale as it is.
        localScale() = glm::vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                                 ps.z != 0 ? scale.z / ps.z : scale.z);
    }
    if (world_->constructing_ == 0) world_->refreshActivation(*this, newParent ? newParent->activeInHierarchy_ : true);
}

// World position, rotation and scale in one walk from the root down; the
// accessors below all read from it, so a deep object costs one pass, not one
// per level and per accessor.
void GameObject::worldPose(glm::vec3& position, glm::quat& rotation, glm::vec3& scale) const {
    constexpr int kMaxDepth = 64;
    const GameObject* chain[kMaxDepth];
    int depth = 0;
    const GameObject* o = this;
    for (; o && depth < kMaxDepth; o = o->parent()) chain[depth++] = o;
    // The 64 nearest levels are in the chain, and o is the next one up, whose own pose becomes the
    // starting point.
    if (o) {  // deeper than any scene of ours: start from the pose above
        o->worldPose(position, rotation, scale);
    } else {
        position = glm::vec3(0.0f);
        rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        scale = glm::vec3(1.0f);
    }
    for (int i = depth - 1; i >= 0; --i) {
        const GameObject& g = *chain[i];
        // Position comes first because a local position is measured in the parent's space, before
        // this object's own turn and scale join in. A parent at x 10 with scale 2 and a child at
        // local x 1 give 10 + 2 * 1 = 12.
        position += rotation * (scale * g.localPosition());
        rotation = rotation * g.localRotation();
        scale *= g.localScale();
    }
}

// Under parents that neither turn nor scale (a pool, a group) the world
// position is the sum of the local ones, added from the root down as the
// full walk adds them.
glm::vec3 GameObject::positionUnderParent() const {
    GameObject* p = parent();
    if (!p) return localPosition();
    if (p->parent_.isNull() && p->unturnedAndUnscaled()) return p->localPosition_ + localPosition_;
    constexpr int kPlainDepth = 8;
    const GameObject* chain[kPlainDepth];
    int depth = 0;
    for (const GameObject* o = p; o; o = o->parent()) {
        // One turned or scaled ancestor, or a ninth level, sends the whole question to the full
        // walk.
        if (depth == kPlainDepth || !o->unturnedAndUnscaled()) return p->transformPoint(localPosition());
        chain[depth++] = o;
    }
    // Float sums depend on their order, so adding from the leaf up could differ in the last bits.
    glm::vec3 at = chain[depth - 1]->localPosition();
    for (int i = depth - 2; i >= 0; --i) at += chain[i]->localPosition();
    return at + localPosition();
}

void GameObject::setPosition(const glm::vec3& world) {
    GameObject* p = parent();
    localPosition() = p ? p->inverseTransformPoint(world) : world;
}

glm::quat GameObject::rotation() const {
    glm::quat r = localRotation();
    for (const GameObject* p = parent(); p; p = p->parent()) r = p->localRotation() * r;
    return r;
}

void GameObject::setRotation(const glm::quat& world) {
    GameObject* p = parent();
    // Takes the parent's turn off the front: world yaw 120 under a parent at yaw 90 leaves local
    // yaw 30. Normalizing stops rounding errors from building up over repeated writes.
    localRotation() = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 GameObject::lossyScale() const {
    glm::vec3 s = localScale();
    for (const GameObject* p = parent(); p; p = p->parent()) s *= p->localScale();
    return s;
}

glm::vec3 GameObject::transformPoint(const glm::vec3& local) const {
    glm::vec3 pos, scale;
    glm::quat rot;
    worldPose(pos, rot, scale);
    return pos + rot * (scale * local);
}

// Undoes transformPoint in reverse order: shift, turn, then scale. An axis of zero scale is left
// undivided, which avoids infinities.
glm::vec3 GameObject::inverseTransformPoint(const glm::vec3& world) const {
    glm::vec3 pos, s;
    glm::quat rot;
    worldPose(pos, rot, s);
    const glm::vec3 d = glm::inverse(rot) * (world - pos);
    return {s.x != 0 ? d.x / s.x : d.x, s.y != 0 ? d.y / s.y : d.y, s.z != 0 ? d.z / s.z : d.z};
}

void GameObject::translate(const glm::vec3& delta, Space space) {
    // Self turns the delta by the object's rotation but doesn't scale it, so the distance stays in
    // world units.
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void GameObject::rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat q = quatFromEuler(eulerDegrees);
    if (space == Space::Self)
        localRotation() = glm::normalize(localRotation() * q);
    else
        setRotation(q * rotation());
}

void GameObject::rotateAround(const glm::vec3& axis, float degrees, Space space) {
    // The axis may have any length except zero, which can't be normalized.
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self)
        localRotation() = glm::normalize(localRotation() * q);
    else
        setRotation(q * rotation());
}

void GameObject::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation stays.
    if (glm::dot(dir, dir) < 1e-12f) return;
    setRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

glm::vec3 GameObject::localEulerAngles() const { return eulerFromQuat(localRotation()); }
void GameObject::setLocalEulerAngles(const glm::vec3& d) { localRotation() = quatFromEuler(d); }
glm::vec3 GameObject::eulerAngles() const { return eulerFromQuat(rotation()); }
void GameObject::setEulerAngles(const glm::vec3& d) { setRotation(quatFromEuler(d)); }

void GameObject::keepAcrossLoads() {
    GameObject* root = this;
    while (root->parent()) root = root->parent();
    // The mark goes on the root, so calling this on a child keeps its whole tree.
    root->survivesLoads_ = true;
    world_->noteTreeChange();
}

void GameObject::setTag(std::string tag) {
    tag_ = std::move(tag);
    world_->noteTreeChange();
}

Component* GameObject::componentAt(ComponentId id) const { return world_->component(id); }

void GameObject::throwMissingComponent(const char* type) const {
    throw MissingReference(path() + " has no " + type + " component");
}

glm::quat quatFromEuler(const glm::vec3& d) {
    const glm::quat qx = glm::angleAxis(glm::radians(d.x), glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(glm::radians(d.y), glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(glm::radians(d.z), glm::vec3(0, 0, 1));
    // Applied right to left: z first, then x, then y. eulerFromQuat relies on this order.
    return glm::normalize(qy * qx * qz);
}

// Inverse of quatFromEuler, angles in [0, 360).
glm::vec3 eulerFromQuat(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m = Ry * Rx * Rz; m[col][row]
    const float sx = -m[2][1];
    float x, y, z;
    // Within about 0.8 degrees of straight up or down, y and z turn about the same line and can't
    // be told apart. All of that turn goes to y: x 90, y 30, z 10 comes back as 90, 20, 0.
    if (sx > 0.9999f || sx < -0.9999f) {
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    } else {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    // -90 becomes 270. A tiny negative angle can round to exactly 360 in the first loop, and the
    // second brings it to 0.
    auto wrap = [](float r) {
        float deg = glm::degrees(r);
        while (deg < 0.0f) deg += 360.0f;
        while (deg >= 360.0f) deg -= 360.0f;
        return deg;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

}  // namespace tb
