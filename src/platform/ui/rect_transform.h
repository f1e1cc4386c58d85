#pragma once
// Layout of a UI element on the reference screen (x right, y down, pixels;
// 1280x720 unless a window of another shape sets it: ui/reference_screen.h). Anchors are fractions of the parent's rect (0,0 top-left, 1,1
// bottom-right); `offsetMin`/`offsetMax` move the anchored corners in pixels.
// An element without a RectTransform fills its parent's rect.
#include "platform/core/component.h"
#include "platform/core/script_class.h"

#include <glm/vec2.hpp>

namespace tb {

class GameObject;

struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
};

class RectTransform : public Component {
public:
    // The default reference screen (headless, a 16:9 window).
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;
    static const char* className() { return "RectTransform"; }
    static void describe(ScriptClass<RectTransform>& c) {
        c.field("anchorMin", &RectTransform::anchorMin)
            .field("anchorMax", &RectTransform::anchorMax)
            .field("offsetMin", &RectTransform::offsetMin)
            .field("offsetMax", &RectTransform::offsetMax);
    }

    glm::vec2 anchorMin{0.0f};
    glm::vec2 anchorMax{1.0f};
    glm::vec2 offsetMin{0.0f};
    glm::vec2 offsetMax{0.0f};
};

// The element's rect on the reference screen, through its parents (a root
// fills the screen's safe area, see UiSystem::referenceScreen), with each
// object's local scale applied about its rect's centre (the scale tween).
ScreenRect screenRectOf(const GameObject& object);

}  // namespace tb
