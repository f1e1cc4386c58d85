/*
 * Answers questions about the running game and passes input to it for the rest of the autopilot.
 * Lookups go through the driver's target resolver, so reading and clicking use the same target
 * syntax. Clicks and stick moves are sent as driver script lines, and time advances only when
 * frames are run, so an input needs a later frame before its effect can be read.
 */
#include "autopilot/screen.h"

#include "platform/ads/ad_networks.h"
#include "platform/engine/engine.h"
#include "platform/core/object.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <cmath>

namespace tb::autopilot {

const std::string& Screen::scene() const { return engine_.scenes().current(); }

double Screen::gameTime() const { return engine_.clock().time(); }

GameObject* Screen::find(std::string_view target) const {
    Result<GameObject*> r = driver_.resolve(target);
    // A target that does not resolve becomes nullptr and its error is dropped, so callers can poll
    // for objects that may be absent.
    return r ? r.value() : nullptr;
}

bool Screen::visible(std::string_view target) const {
    const GameObject* o = find(target);
    return o && o->activeInHierarchy();
}

std::string Screen::text(std::string_view target) const {
    const GameObject* o = find(target);
    const Text* t = o ? o->getComponent<Text>() : nullptr;
    // Returned even when the text is hidden; textShown tells the two cases apart.
    return t ? t->text : std::string();
}

bool Screen::textShown(std::string_view target) const {
    const GameObject* o = find(target);
    const Text* t = o ? o->getComponent<Text>() : nullptr;
    return t && t->isActiveAndEnabled();
}

bool Screen::press(std::string_view target) {
    const GameObject* o = find(target);
    const Button* b = o ? o->getComponent<Button>() : nullptr;
    // The button's own refusal is asked first, so a press that would not land sends no click.
    if (!b || b->refusal()) return false;
    return static_cast<bool>(driver_.runLine(fmt::format("click {}", target)));
}

void Screen::stick(float horizontal, float vertical) {
    (void)driver_.runLine(fmt::format("axis Horizontal {}", horizontal));
    (void)driver_.runLine(fmt::format("axis Vertical {}", vertical));
}

// A full-screen ad over the new scene holds its scripts until it closes (by
// itself headless, after its show time); a player waits for it as well.
bool Screen::waitForScene(std::string_view scene, float limitSeconds) {
    // Seconds become a whole number of frames: 10 seconds at 1/60 second each is 600.
    const int limit = static_cast<int>(std::lround(limitSeconds / driver_.frameTime()));
    const auto arrived = [&] { return this->scene() == scene && !engine_.ads().screen().cardUp(); };
    for (int i = 0; i < limit && !arrived(); ++i) {
        if (engine_.quitRequested()) return false;
        driver_.frames(1);
    }
    // Tested once more, so an arrival on the last allowed frame still counts.
    return arrived();
}

}  // namespace tb::autopilot
