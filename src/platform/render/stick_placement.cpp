#include "platform/render/stick_placement.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/on_screen_stick.h"
#include "platform/ui/rect_transform.h"

namespace tb {

StickPlacement::StickPlacement(const World& world, const StickLook& stick) {
    const OnScreenStick* look = world.findObjectOfType<OnScreenStick>();
    if (!look || !look->enabled()) return;
    stick_ = &look->gameObject();
    knob_ = look->knob.tryGet();
    held_ = stick.active;
    if (!held_) return;
    baseShift_ = stick.base - screenRectOf(*stick_).center();
    knobShift_ = knob_ ? stick.knob - screenRectOf(*knob_).center() : baseShift_;
}

glm::vec2 StickPlacement::shiftOf(const GameObject& object) const {
    if (!held_) return glm::vec2(0.0f);
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (o == knob_) return knobShift_;
        if (o == stick_) return baseShift_;
    }
    return glm::vec2(0.0f);
}

}  // namespace tb
