/*
 * Computes an element's screen rect by recursing up to the root, which starts from the safe area,
 * and applying anchors, offsets and scale on the way back down.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/engine_services.h"
#include "platform/core/world.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_system.h"

namespace tb {

ScreenRect screenRectOf(const GameObject& o) {
    ScreenRect parent;
    if (GameObject* p = o.parent())
        parent = screenRectOf(*p);
    else {
        const ReferenceScreen& screen = o.world().engine().ui().referenceScreen();
        parent = {screen.safeMin, screen.safeMax};
    }
    ScreenRect r = parent;
    if (const RectTransform* rt = o.getComponent<RectTransform>()) {
        const glm::vec2 size = parent.size();
        // On a 1280x720 parent at the origin, anchors of 0.5 with offsets (-100, -50) and (100,
        // 50) give (540, 310) to (740, 410).
        r.min = parent.min + rt->anchorMin * size + rt->offsetMin;
        r.max = parent.min + rt->anchorMax * size + rt->offsetMax;
    }
    const glm::vec2 s{o.localScale().x, o.localScale().y};
    if (s != glm::vec2(1.0f)) {
        // A scale of 0.5 shrinks that example to (590, 335) to (690, 385); children are then
        // anchored in the scaled rect.
        const glm::vec2 c = r.center(), half = r.size() * 0.5f * s;
        r.min = c - half;
        r.max = c + half;
    }
    return r;
}

}  // namespace tb
