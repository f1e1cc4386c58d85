#include "level/CoverPanel.h"

#include "platform/core/object.h"

namespace tb::game {

void CoverPanel::onEnable() {
    hidden_.clear();
    for (const ObjectRef& ref : covers)
        if (GameObject* group = ref.tryGet(); group && group->activeSelf()) {
            group->setActive(false);
            hidden_.push_back(ref);
        }
}

// Only the groups this panel hid come back; the others stay as they are.
void CoverPanel::onDisable() {
    for (const ObjectRef& ref : hidden_)
        if (GameObject* group = ref.tryGet(); group && !group->activeSelf()) group->setActive(true);
    hidden_.clear();
}

}  // namespace tb::game
