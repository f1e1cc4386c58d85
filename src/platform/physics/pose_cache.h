#pragma once
// What a collider's proxy keeps of the transforms its shape came from, and
// when it looks at them again.
//
// The chain holds the object's local transform first, then its parents'.
// Invariant: while every link's object keeps its parent handle and its pose
// version, and the collider keeps its shape version (`shapeVersion`), the
// shape computed from this chain stands, and nothing of it is looked at.
// - A link whose object's pose version has not moved is not compared at
//   all; one that moved is compared by value (bits), since reading a
//   transform through a writable object moves the version too.
// - While every parent handle is the same, the cached object pointers are
//   the chain (a re-parent or a destroyed ancestor changes a handle), so a
//   check never resolves one.
// - `above` is the world pose of the object's parent, kept while
//   `aboveKnown`: most moving colliders move on their own object under a
//   still parent (a swimmer in the pool), so only the last link is composed
//   again. Any change in links 1 and up clears `aboveKnown`.
// - `frame` is the shape as the collider gives it for `frameRotation` and
//   `frameScale`, not yet placed: while the world rotation and scale hold,
//   a move only places the frame again.
// - `fastMove`, set after each full look, says the chain is cached and not
//   watched, the shape known, the parent at rest at the identity, and the
//   frame came from the object's own rotation and scale as the chain holds
//   them: a body's move of its position alone is then a new placing only
//   (ownMove).
// - A static's chain is watched (GameObject::watchPose) while `watching`,
//   every object of it for this proxy once, so the world counts a write to
//   any of them; watches are let go through the handles.
#include "platform/core/handle.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/pose.h"
#include "platform/physics/same_bits.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cmath>
#include <cstdint>

namespace tb {

class World;

struct PoseCache {
    struct Link {
        const GameObject* object;
        ObjectId id;            // the object's own handle, to let go of a watch safely
        ObjectId parent;        // the object's parent handle, null at the root
        std::uint32_t version;  // its poseVersion when the transform below was taken
        glm::vec3 position;     // the local transform, compared as bits
        glm::quat rotation;
        glm::vec3 scale;
    };
    struct Check {
        bool samePose;   // every local transform in the chain as cached
        bool sameChain;  // the same ancestors as when last checked
    };
    // How a body's own object moved when nothing else about it did.
    enum class OwnMove { Other, Same, Moved };

    static constexpr int kChain = 6;
    Link chain[kChain];
    int depth = -1;              // links in use; -1: nothing cached (or too deep to cache)
    bool watching = false;       // every object of the chain is watched for this proxy
    bool aboveKnown = false;     // `above` follows links 1 and up
    bool aboveIdentity = false;  // `above` is the identity, bit for bit (a root, or a parent at rest at the origin)
    WorldPose above;             // the world pose of the object's parent
    bool shapeKnown = false;
    std::uint32_t shapeVersion = 0;  // the collider's when the shape was taken
    bool frameKnown = false;
    bool fastMove = false;
    glm::quat frameRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 frameScale{1.0f};
    ShapeFrame frame;

    // Compares the chain with the object's as it stands and records the new
    // one where it differs; a new chain lets go of the old one's watches.
    Check check(World& world, const GameObject& object);
    void watch(World& world, bool on);
    // The object's world pose, composed as worldPose() does, from `above`
    // when that still holds.
    WorldPose composedPose(const GameObject& object);
    // The frame for this pose, taken from the collider, and what it came from.
    const ShapeFrame& frameFor(const Collider& c, const WorldPose& pose);

    bool canMoveFast() const {
        return depth > 0 && !watching && shapeKnown && frameFrom(chain[0].rotation, chain[0].scale);
    }
    // Whether the frame came from this rotation and scale under a parent at
    // rest at the identity: then the world pose is the local one.
    bool frameFrom(const glm::quat& rotation, const glm::vec3& scale) const {
        return frameKnown && aboveKnown && aboveIdentity && bits::same(rotation, frameRotation) &&
               bits::same(scale, frameScale);
    }
    // Whether the object's world pose is its local transform (at a finite
    // position) with the rotation and scale the frame came from.
    bool frameHolds(const GameObject& o) const {
        const glm::vec3& local = o.localPosition();
        return std::isfinite(local.x + local.y + local.z) && frameFrom(o.localRotation(), o.localScale());
    }
    inline OwnMove ownMove();
};

// For a cache with fastMove: its ancestors untouched and its own rotation
// and scale those its frame came from, only the own position may have
// moved; it is recorded (chain[0].position). Anything else is Other, with
// the cache as it was, and takes the whole look.
inline PoseCache::OwnMove PoseCache::ownMove() {
    for (int d = 1; d < depth; ++d) {
        const Link& link = chain[d];
        if (!bits::same(link.object->parentId(), link.parent) || link.object->poseVersion() != link.version)
            return OwnMove::Other;
    }
    Link& own = chain[0];
    const GameObject& o = *own.object;
    if (!bits::same(o.parentId(), own.parent)) return OwnMove::Other;
    if (o.poseVersion() == own.version) return OwnMove::Same;
    const glm::vec3& local = o.localPosition();
    if (!bits::same(o.localRotation(), own.rotation) || !bits::same(o.localScale(), own.scale) ||
        !std::isfinite(local.x + local.y + local.z))
        return OwnMove::Other;
    own.version = o.poseVersion();
    if (bits::same(local, own.position)) return OwnMove::Same;
    own.position = local;
    return OwnMove::Moved;
}

}  // namespace tb
