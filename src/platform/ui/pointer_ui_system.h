#pragma once
// Pointer routing for the UI: a press picks the button under the finger, and
// the release clicks it when the finger is still over that same button (a
// drag that leaves the button cancels, as on a phone).
#include "platform/core/ref.h"
#include "platform/ui/ui_system.h"

namespace tb {

class PointerUiSystem : public UiSystem {
public:
    using UiSystem::UiSystem;
    void processPointer() override;

private:
    AnyCompRef pressed_;  // the button the current press started on
};

}  // namespace tb
