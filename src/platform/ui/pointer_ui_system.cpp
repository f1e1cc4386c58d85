/*
 * Turns a press and a release into a button click, keeping the pressed button between frames; both
 * may also arrive in the same frame.
 */
#include "platform/ui/pointer_ui_system.h"

#include "platform/core/engine_services.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_hit_test.h"

#include <memory>

namespace tb {

std::unique_ptr<UiSystem> makeUiSystem(EngineServices& engine) { return std::make_unique<PointerUiSystem>(engine); }

void PointerUiSystem::processPointer() {
    const Input& in = engine_.input();
    World& world = engine_.world();
    if (in.pointerDown()) {
        Button* b = buttonAt(world, in.pointerPosition());
        pressed_ = b ? AnyCompRef(b) : AnyCompRef();
    }
    if (!in.pointerUp()) return;
    Component* pressed = pressed_.tryGetAny();
    // Cleared on every release, whether or not it lands, so a press can click at most once.
    pressed_ = AnyCompRef();
    if (!pressed) return;
    Button* released = buttonAt(world, in.pointerPosition());
    if (released == pressed) released->click();
}

}  // namespace tb
