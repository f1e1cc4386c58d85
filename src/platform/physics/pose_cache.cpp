#include "platform/physics/pose_cache.h"

#include "platform/core/world.h"

namespace tb {

// Most colliders (waypoints, the swim area) never move, so this saves
// recomputing their shapes each step.
PoseCache::Check PoseCache::check(World& world, const GameObject& object) {
    if (depth > 0) {
        bool same = true;
        int d = 0;
        for (; d < depth; ++d) {
            Link& link = chain[d];
            const GameObject& o = *link.object;
            if (!bits::same(o.parentId(), link.parent)) break;  // the ancestry changed
            if (o.poseVersion() == link.version) continue;      // untouched since: most links, most steps
            link.version = o.poseVersion();
            if (bits::same(o.localPosition(), link.position) && bits::same(o.localRotation(), link.rotation) &&
                bits::same(o.localScale(), link.scale))
                continue;
            same = false;
            if (d > 0) aboveKnown = false;
            link.position = o.localPosition();
            link.rotation = o.localRotation();
            link.scale = o.localScale();
        }
        if (d == depth) return {same, true};
    }
    aboveKnown = false;
    watch(world, false);  // the chain is taken again; the caller watches the new one
    int d = 0;
    for (const GameObject* o = &object; o; o = o->parent(), ++d) {
        if (d == kChain) {
            depth = -1;  // too deep to remember: computed every step
            return {false, false};
        }
        Link& link = chain[d];
        link.object = o;
        link.id = o->id();
        link.parent = o->parentId();
        link.version = o->poseVersion();
        link.position = o->localPosition();
        link.rotation = o->localRotation();
        link.scale = o->localScale();
    }
    depth = d;
    return {false, false};
}

// Through the handles: an ancestor of a chain that changed may be gone.
void PoseCache::watch(World& world, bool on) {
    if (watching == on) return;
    watching = on;
    for (int d = 0; d < depth; ++d)
        if (GameObject* o = world.object(chain[d].id)) on ? o->watchPose() : o->unwatchPose();
}

WorldPose PoseCache::composedPose(const GameObject& object) {
    if (depth <= 0) return worldPose(object);
    if (!aboveKnown) {
        WorldPose pose;
        for (int d = depth - 1; d >= 1; --d) pose.descend(*chain[d].object);
        above = pose;
        aboveKnown = true;
        const WorldPose identity;
        aboveIdentity = bits::same(above.position, identity.position) &&
                        bits::same(above.rotation, identity.rotation) && bits::same(above.scale, identity.scale);
    }
    // Under the identity the composition gives the local transform back (up
    // to the sign of a zero, which no shape test tells apart); a position at
    // infinity turns to NaN through it, and so is composed as before.
    const glm::vec3& local = object.localPosition();
    if (aboveIdentity && std::isfinite(local.x + local.y + local.z))
        return {local, object.localRotation(), object.localScale()};
    WorldPose pose = above;
    pose.descend(object);
    return pose;
}

const ShapeFrame& PoseCache::frameFor(const Collider& c, const WorldPose& pose) {
    frame = c.shapeFrame(pose.rotation, pose.scale);
    frameRotation = pose.rotation;
    frameScale = pose.scale;
    frameKnown = true;
    return frame;
}

}  // namespace tb
