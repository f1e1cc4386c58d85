#pragma once
// UI: rect layout on the reference screen and hit testing of buttons.
#include "platform/ui/reference_screen.h"

namespace tb {

class Engine;

class UiSystem {
public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}
    virtual ~UiSystem() = default;
    // Routes this frame's pointer press/release to the topmost button hit.
    virtual void processPointer() {}

    // What screenRectOf lays the UI out on (a window sets it from its shape).
    const ReferenceScreen& referenceScreen() const { return screen_; }
    void setReferenceScreen(const ReferenceScreen& screen) { screen_ = screen; }

protected:
    Engine& engine_;

private:
    ReferenceScreen screen_;
};

}  // namespace tb
