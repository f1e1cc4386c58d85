#pragma once
// Where the scene's joystick look is drawn: at rest where the scene puts
// it, and while the on-screen stick is held, around the press with its knob
// under the finger.
#include "platform/render/ui_renderer.h"

#include <glm/vec2.hpp>

namespace tb {

class GameObject;
class World;

class StickPlacement {
public:
    StickPlacement(const World& world, const StickLook& stick);

    // While the stick is held: the scene has its own joystick look, so the
    // window draws none.
    bool sceneDrawsStick() const { return stick_ != nullptr; }
    // How far an object of the look moves from where the scene puts it.
    glm::vec2 shiftOf(const GameObject& object) const;

private:
    const GameObject* stick_ = nullptr;  // set only while the stick is held
    const GameObject* knob_ = nullptr;
    glm::vec2 baseShift_{0.0f}, knobShift_{0.0f};
};

}  // namespace tb
