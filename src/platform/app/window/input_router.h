#pragma once
// Builds the engine's input from window events: keys, the primary pointer in
// reference pixels, and the "Horizontal"/"Vertical" axes from WASD and the
// arrows, a gamepad's left stick, or the on-screen joystick. The joystick
// starts with a press on the left half of the screen that lands on no button
// and follows that finger; another finger can press buttons meanwhile.
#include "platform/ui/letterbox.h"
#include "platform/render/ui_renderer.h"
#include "platform/app/window/window_backend.h"

#include <array>

namespace tb {

class Input;
class World;

class InputRouter {
public:
    static constexpr float kStickRadius = 110.0f;  // reference pixels for a full deflection

    void apply(const WindowEvent& event, const Letterbox& box, const World& world, Input& input);
    // Everything let go (focus lost): no key stays held and the stick centres.
    void releaseAll(Input& input);
    // Left-handed play: a press on the right half starts the stick.
    void setStickOnRight(bool right) { stickOnRight_ = right; }

    StickLook stick() const;
    PointerLook pointer() const { return pointer_; }

private:
    void key(int code, bool down, Input& input);
    void pointerDown(long long id, glm::vec2 p, const World& world, Input& input);
    void pointerMove(long long id, glm::vec2 p, Input& input);
    void pointerUp(long long id, glm::vec2 p, Input& input);
    void updateAxes(Input& input);

    std::array<bool, 8> held_{};  // w a s d up left down right
    glm::vec2 pad_{0.0f};
    bool stickActive_ = false;
    bool stickOnRight_ = false;
    long long stickPointer_ = -1;
    glm::vec2 stickBase_{0.0f}, stickAt_{0.0f};
    long long primary_ = -1;
    PointerLook pointer_;
    glm::vec2 lastAxes_{0.0f};
    ReferenceScreen screen_;  // of the last event's window shape
};

// Whether a press at `point` lands on an active button.
bool pressHitsButton(const World& world, glm::vec2 point);

}  // namespace tb
