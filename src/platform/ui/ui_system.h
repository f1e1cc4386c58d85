#pragma once
// UI: rect layout on the reference screen and hit testing of buttons.
#include "platform/ui/reference_screen.h"

#include <memory>

namespace tb {

class EngineServices;

class UiSystem {
public:
    explicit UiSystem(EngineServices& engine) : engine_(engine) {}
    virtual ~UiSystem() = default;
    // Routes this frame's pointer press/release to the topmost button hit.
    virtual void processPointer() {}

    // What screenRectOf lays the UI out on (a window sets it from its shape).
    const ReferenceScreen& referenceScreen() const { return screen_; }
    void setReferenceScreen(const ReferenceScreen& screen) { screen_ = screen; }

protected:
    EngineServices& engine_;

private:
    ReferenceScreen screen_;
};

// The UI this engine runs (pointer_ui_system.cpp).
std::unique_ptr<UiSystem> makeUiSystem(EngineServices& engine);

}  // namespace tb
