#include "platform/physics/pose.h"

namespace tb {

WorldPose worldPose(const GameObject& object) {
    constexpr int kMaxDepth = 32;
    const GameObject* chain[kMaxDepth];
    int depth = 0;
    for (const GameObject* o = &object; o && depth < kMaxDepth; o = o->parent()) chain[depth++] = o;
    WorldPose pose;
    for (int i = depth - 1; i >= 0; --i) {
        const GameObject& o = *chain[i];
        pose.position = pose.point(o.localPosition);
        pose.rotation = pose.rotation * o.localRotation;
        pose.scale = pose.scale * o.localScale;
    }
    return pose;
}

}  // namespace tb
