#pragma once
// Input state for one frame, built from events (a backend's, or the driver's
// injected ones). Keys are known by name ("escape", "w", "space", "left") and
// by code (the back key is escape, code 27). "Horizontal" and "Vertical" are
// virtual axes in [-1, 1], fed by the on-screen joystick, keys or a gamepad.
#include <glm/vec2.hpp>

#include <array>
#include <string>
#include <string_view>

namespace tb {

// Sees each event as it reaches the game (a session recorder). Not set in
// runs that do not record, so they pay one null check an event.
class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual void onKey(int code, bool down) = 0;
    virtual void onPointerMove(glm::vec2 referencePixels) = 0;
    virtual void onPointerButton(bool down) = 0;
    virtual void onAxis(std::string_view name, float value) = 0;
};

class Input {
public:
    static constexpr int kBackKey = 27;
    // A game pad's buttons arrive as keys of their own (B is the back key).
    static constexpr int kPadA = 400, kPadStart = 401, kPadUp = 402, kPadDown = 403, kPadLeft = 404, kPadRight = 405;
    static constexpr int kKeyCount = 512;

    // Events, applied in arrival order; "this frame" flags clear in endFrame.
    void keyEvent(int code, bool down);
    void pointerMove(glm::vec2 referencePixels);
    void pointerButton(bool down);
    void setAxis(std::string_view name, float value);  // held until changed; unknown names ignored
    // The window or page has the focus again after losing it (this frame).
    void focusRegainedEvent() { focusRegained_ = true; }

    void endFrame();
    void setObserver(InputObserver* observer) { observer_ = observer; }

    // Takes this frame's press away from the game: something drawn over it
    // (an ad card) received it.
    void consumeKeyDown(int code) {
        if (valid(code)) down_[static_cast<std::size_t>(code)] = false;
    }
    void consumePointerPress() { pointerDown_ = pointerUp_ = false; }

    // Queries
    bool getKey(int code) const { return valid(code) && held_[static_cast<std::size_t>(code)]; }
    bool getKeyDown(int code) const { return valid(code) && down_[static_cast<std::size_t>(code)]; }
    bool getKeyUp(int code) const { return valid(code) && up_[static_cast<std::size_t>(code)]; }
    bool getKey(std::string_view name) const { return getKey(keyCode(name)); }
    bool getKeyDown(std::string_view name) const { return getKeyDown(keyCode(name)); }
    bool getKeyUp(std::string_view name) const { return getKeyUp(keyCode(name)); }
    bool backKeyDown() const { return getKeyDown(kBackKey); }
    bool focusRegained() const { return focusRegained_; }

    glm::vec2 pointerPosition() const { return pointer_; }  // 1280x720 reference pixels, y down
    bool pointerDown() const { return pointerDown_; }       // went down this frame
    bool pointerUp() const { return pointerUp_; }
    bool pointerHeld() const { return pointerHeld_; }

    float axis(std::string_view name) const;  // "Horizontal", "Vertical"; 0 for others

    // -1 for an unknown name. Letters and digits by their character, plus
    // escape, space, return, tab, backspace, up, down, left, right, shift, ctrl,
    // alt, f11, and the pad's pad_a, pad_start, pad_up, pad_down, pad_left, pad_right.
    static int keyCode(std::string_view name);
    // The name keyCode reads back as code; empty for a code without one.
    static std::string keyName(int code);

private:
    static bool valid(int code) { return code >= 0 && code < kKeyCount; }
    std::array<bool, kKeyCount> held_{}, down_{}, up_{};
    bool edges_ = false;  // a key went down or up since the last endFrame
    bool focusRegained_ = false;
    glm::vec2 pointer_{0.0f};
    bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
    float horizontal_ = 0.0f, vertical_ = 0.0f;
    InputObserver* observer_ = nullptr;
};

}  // namespace tb
