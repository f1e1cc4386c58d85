#pragma once
// What the game needs from a window system, so the same game loop runs on
// SDL (desktop, Android) and on the browser's html5 API. A backend turns its
// own events into WindowEvents with the engine's key codes.
#include "platform/render/gl_api.h"

#include <glm/vec2.hpp>

namespace tb {

struct WindowEvent {
    enum class Kind {
        Quit,
        Suspend,  // focus lost, sent to the background
        Resume,
        Key,          // `key` is an engine key code (Input::keyCode)
        PointerDown,  // `position` in window coordinates; `pointer` 0 is the mouse, others fingers
        PointerMove,
        PointerUp,
        StickX,  // a gamepad's left stick, `value` in [-1, 1], +y up
        StickY,
    };
    Kind kind = Kind::Quit;
    int key = -1;
    bool down = false;
    glm::vec2 position{0.0f};
    long long pointer = 0;
    float value = 0.0f;
};

class WindowBackend {
public:
    virtual ~WindowBackend() = default;
    virtual bool pollEvent(WindowEvent& event) = 0;
    virtual glm::ivec2 drawableSize() const = 0;  // pixels of the GL surface
    virtual glm::ivec2 windowSize() const = 0;    // the space of event positions
    virtual void present() = 0;
    virtual double seconds() const = 0;  // a monotonic clock
    virtual void sleep(double seconds) = 0;
    virtual GlApi::Loader glLoader() const = 0;
    virtual bool desktopGl() const = 0;  // a GL 3.3 core context rather than GLES 3.0
};

}  // namespace tb
