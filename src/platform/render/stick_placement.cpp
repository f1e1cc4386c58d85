#include "platform/render/stick_placement.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/on_screen_stick.h"
#include "platform/ui/rect_transform.h"

namespace tb {

// At rest the scene's look stays where the scene puts it and the window draws
// none of its own, so the scene is searched only while the stick is held.
StickPlacement::StickPlacement(const World& world, const StickLook& stick) {
    if (!stick.active) return;
    const OnScreenStick* look = world.findObjectOfType<OnScreenStick>();
    if (!look || !look->enabled()) return;
    stick_ = &look->gameObject();
    knob_ = look->knob.tryGet();
    baseShift_ = stick.base - screenRectOf(*stick_).center();
    knobShift_ = knob_ ? stick.knob - screenRectOf(*knob_).center() : baseShift_;
}

glm::vec2 StickPlacement::shiftOf(const GameObject& object) const {
    if (!stick_) return glm::vec2(0.0f);
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (o == knob_) return knobShift_;
        if (o == stick_) return baseShift_;
    }
    return glm::vec2(0.0f);
}

}  // namespace tb
