#pragma once
// A UI button: a click handler bound by name in the scene file, and the
// interactable flag that greys it out. Presses come from the hit test (taps,
// the mouse) or straight from the driver's `click`.
#include "platform/core/component.h"
#include "platform/core/method_binding.h"
#include "platform/core/script_class.h"

namespace tb {

class Button : public Component {
public:
    static const char* className() { return "Button"; }
    static void describe(ScriptClass<Button>& c) {
        c.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
    }

    bool interactable = true;
    MethodBinding onClick;

    // Why a click would not land, or nullptr when it would.
    const char* refusal() const;
    // Calls the handler (when it would land).
    bool click();
};

}  // namespace tb
