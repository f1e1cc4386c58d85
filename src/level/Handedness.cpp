#include "level/Handedness.h"

#include "platform/ui/rect_transform.h"

namespace tb::game {

namespace {

// The same rect seen in a mirror standing at the screen's middle.
void mirror(RectTransform& r) {
    const float anchorMin = r.anchorMin.x, offsetMin = r.offsetMin.x;
    r.anchorMin.x = 1.0f - r.anchorMax.x;
    r.anchorMax.x = 1.0f - anchorMin;
    r.offsetMin.x = -r.offsetMax.x;
    r.offsetMax.x = -offsetMin;
}

}  // namespace

bool Handedness::leftHanded(const PrefsStore& prefs) { return prefs.getInt(kLeftHandedKey) == 1; }

void Handedness::awake() {
    if (!leftHanded(prefs())) return;
    for (ObjectRef& o : mirrored) mirror(o->component<RectTransform>());
}

}  // namespace tb::game
