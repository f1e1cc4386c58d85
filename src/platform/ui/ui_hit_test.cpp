/*
 * Finds the button under a point. uiHitsAt collects the objects that catch the pointer there, last
 * visited first; buttonAt takes the first of them and climbs through its parents to the nearest
 * Button.
 */
#include "platform/ui/ui_hit_test.h"

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace tb {

bool catchesPointer(const GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    // An Image decides alone: when it is disabled or not a raycast target, a Button on the same
    // object does not catch the point either.
    if (const Image* image = o.getComponent<Image>()) return image->enabled() && image->raycastTarget;
    const Button* button = o.getComponent<Button>();
    return button && button->enabled();
}

std::vector<GameObject*> uiHitsAt(const World& world, glm::vec2 point) {
    std::vector<GameObject*> hits;
    world.forEachObject([&](GameObject& o) {
        if (!catchesPointer(o)) return;
        const ScreenRect r = screenRectOf(o);
        const glm::vec2 size = r.size();
        if (size.x > 0.0f && size.y > 0.0f && r.contains(point)) hits.push_back(&o);
    });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Button* buttonReachedFrom(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent())
        if (Button* b = o->getComponent<Button>()) return b;
    return nullptr;
}

Button* buttonAt(const World& world, glm::vec2 point) {
    const std::vector<GameObject*> hits = uiHitsAt(world, point);
    // Later hits are not tried, so a panel with no button on it or above it blocks them.
    return hits.empty() ? nullptr : buttonReachedFrom(hits.front());
}

}  // namespace tb
