/*
 * Gathers the object and its ancestors, then composes them root first, because descend() needs the
 * parent's pose already complete.
 */
#include "platform/physics/pose.h"

namespace tb {

WorldPose worldPose(const GameObject& object) {
    constexpr int kMaxDepth = 32;
    const GameObject* chain[kMaxDepth];
    int depth = 0;
    for (const GameObject* o = &object; o && depth < kMaxDepth; o = o->parent()) chain[depth++] = o;
    WorldPose pose;
    for (int i = depth - 1; i >= 0; --i) pose.descend(*chain[i]);
    return pose;
}

}  // namespace tb
