#pragma once
// Marks a scene's joystick look. In the window build the on-screen stick
// starts wherever a finger lands on the left half of the screen; while it is
// held, this object's images are drawn around that point and its `knob`
// (with its children) follows the finger, so the one joystick the player
// sees is the scene's own. Headless builds have no stick and ignore it.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/script_class.h"

namespace tb {

class OnScreenStick : public Component {
public:
    static const char* className() { return "OnScreenStick"; }
    static void describe(ScriptClass<OnScreenStick>& c) { c.field("knob", &OnScreenStick::knob); }

    ObjectRef knob;  // the part that follows the finger; none: all of it stays centred on the press
};

}  // namespace tb
