#pragma once
// UI: rect layout on the 1280x720 reference screen and hit testing of buttons.
namespace tb {

class Engine;

class UiSystem {
public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}
    virtual ~UiSystem() = default;
    // Routes this frame's pointer press/release to the topmost button hit.
    virtual void processPointer() {}

protected:
    Engine& engine_;
};

}  // namespace tb
