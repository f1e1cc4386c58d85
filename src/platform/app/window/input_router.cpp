/*
 * Turns window events into the engine's input, with positions converted to reference pixels on the
 * way in. A finger can have two roles, tracked by separate ids: the primary pointer, which the UI
 * follows, and the holder of the on-screen stick. Keys, gamepad and stick only change stored
 * state, which updateAxes() then merges into the two axes. releaseAll() clears all of it when the
 * focus goes.
 */
#include "platform/app/window/input_router.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace tb {

namespace {

// The key's place in held_, or -1 when it drives no axis. updateAxes() relies on this order: 273
// lands at 4, which it adds to the vertical axis just like 'w' at 0.
int axisKeyIndex(int code) {
    switch (code) {
        case 'w': return 0;
        case 'a': return 1;
        case 's': return 2;
        case 'd': return 3;
        case 273: return 4;
        case 276: return 5;
        case 274: return 6;
        case 275: return 7;
        default: return -1;
    }
}

}  // namespace

bool pressHitsButton(const World& world, glm::vec2 point) {
    bool hit = false;
    world.forEachObject([&](GameObject& o) {
        // The walk goes on after a match, so without `!hit` a later button that misses would
        // overwrite it.
        if (!hit && o.activeInHierarchy())
            if (const Button* b = o.getComponent<Button>(); b && b->enabled()) hit = screenRectOf(o).contains(point);
    });
    return hit;
}

void InputRouter::apply(const WindowEvent& e, const Letterbox& box, const World& world, Input& input) {
    const glm::vec2 p = box.toReference(e.position);
    // pointerDown() finds the stick's half from this, so it is stored before the event is routed.
    screen_ = box.screen;
    switch (e.kind) {
        case WindowEvent::Kind::Key: key(e.key, e.down, input); break;
        case WindowEvent::Kind::PointerDown: pointerDown(e.pointer, p, world, input); break;
        case WindowEvent::Kind::PointerMove: pointerMove(e.pointer, p, input); break;
        case WindowEvent::Kind::PointerUp: pointerUp(e.pointer, p, input); break;
        case WindowEvent::Kind::StickX:
            pad_.x = e.value;
            updateAxes(input);
            break;
        case WindowEvent::Kind::StickY:
            pad_.y = e.value;
            updateAxes(input);
            break;
        default: break;
    }
}

void InputRouter::key(int code, bool down, Input& input) {
    input.keyEvent(code, down);
    if (const int i = axisKeyIndex(code); i >= 0) {
        // Held keys are kept one by one, so letting go of 'd' while 275 is still down leaves the
        // axis at 1.
        held_[static_cast<std::size_t>(i)] = down;
        updateAxes(input);
    }
}

void InputRouter::pointerDown(long long id, glm::vec2 p, const World& world, Input& input) {
    const glm::vec2 screen = screen_.size;
    // The exact middle belongs to the right half: at a width of 1280, x = 640 starts the stick
    // only when it is on the right. Presses beyond the screen's edges start none.
    const bool stickHalf =
        stickOnRight_ ? p.x >= screen.x * 0.5f && p.x <= screen.x : p.x >= 0 && p.x < screen.x * 0.5f;
    if (!stickActive_ && stickHalf && p.y >= 0 && p.y <= screen.y && !pressHitsButton(world, p)) {
        stickActive_ = true;
        stickPointer_ = id;
        stickBase_ = stickAt_ = p;
        updateAxes(input);
    }
    // The newest finger is the one the UI follows; a finger already down lets go.
    if (primary_ >= 0 && primary_ != id) input.pointerButton(false);
    primary_ = id;
    input.pointerMove(p);
    input.pointerButton(true);
    pointer_ = {p, true};
}

void InputRouter::pointerMove(long long id, glm::vec2 p, Input& input) {
    if (stickActive_ && id == stickPointer_) {
        stickAt_ = p;
        updateAxes(input);
    }
    // With nothing pressed only pointer 0, the mouse, moves the pointer. A finger that is no
    // longer primary can still steer the stick above.
    if (id == primary_ || (primary_ < 0 && id == 0)) {
        input.pointerMove(p);
        pointer_.position = p;
    }
}

void InputRouter::pointerUp(long long id, glm::vec2 p, Input& input) {
    if (stickActive_ && id == stickPointer_) {
        stickActive_ = false;
        stickPointer_ = -1;
        updateAxes(input);
    }
    // A finger that lost this role was already let go in pointerDown(), so lifting it sends no
    // second release.
    if (id == primary_) {
        input.pointerMove(p);
        input.pointerButton(false);
        primary_ = -1;
        pointer_ = {p, false};
    }
}

void InputRouter::releaseAll(Input& input) {
    // Asks the input itself, since held_ knows only the eight axis keys.
    for (int code = 0; code < Input::kKeyCount; ++code)
        if (input.getKey(code)) input.keyEvent(code, false);
    held_.fill(false);
    pad_ = glm::vec2(0.0f);
    stickActive_ = false;
    stickPointer_ = -1;
    if (primary_ >= 0) input.pointerButton(false);
    primary_ = -1;
    pointer_.held = false;
    // Last, when every source is cleared, so that the axes return to zero.
    updateAxes(input);
}

StickLook InputRouter::stick() const {
    StickLook look;
    look.active = stickActive_;
    look.base = stickBase_;
    look.radius = kStickRadius;
    glm::vec2 d = stickAt_ - stickBase_;
    // Only the drawn knob is held to the rim: a finger 220 pixels away shows it at 110. The test
    // also keeps a zero length out of normalize().
    if (glm::length(d) > kStickRadius) d = glm::normalize(d) * kStickRadius;
    look.knob = stickBase_ + d;
    return look;
}

// Only a change is passed on, so axes set by other means (the driver's
// `axis`) hold until one of these sources moves.
void InputRouter::updateAxes(Input& input) {
    // While the stick is active it overrides keys and gamepad.
    glm::vec2 axes(0.0f);
    if (stickActive_) {
        glm::vec2 d = (stickAt_ - stickBase_) / kStickRadius;
        if (glm::length(d) > 1.0f) d = glm::normalize(d);
        // Screen y grows downwards and the axis upwards: a finger 55 pixels above the base gives
        // 0.5.
        axes = {d.x, -d.y};
    } else {
        const auto h = [&](int i) { return held_[static_cast<std::size_t>(i)] ? 1.0f : 0.0f; };
        axes.x = h(3) + h(7) - h(1) - h(5);
        axes.y = h(0) + h(4) - h(2) - h(6);
        // Keys and gamepad add up, so 'd' with a pad at 0.6 gives 1, not 1.6.
        axes = glm::clamp(axes + pad_, -1.0f, 1.0f);
    }
    if (axes.x != lastAxes_.x) input.setAxis("Horizontal", axes.x);
    if (axes.y != lastAxes_.y) input.setAxis("Vertical", axes.y);
    lastAxes_ = axes;
}

}  // namespace tb
