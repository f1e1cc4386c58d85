/*
 * A click lands only when refusal() finds no reason against it, looking at activity first and then
 * at interactable.
 */
#include "platform/ui/button.h"

#include "platform/core/object.h"

namespace tb {

const char* Button::refusal() const {
    if (!isActiveAndEnabled()) return "not active";
    if (!interactable) return "not interactable";
    return nullptr;
}

bool Button::click() {
    if (refusal()) return false;
    onClick.call();
    return true;
}

}  // namespace tb
