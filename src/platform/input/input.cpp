/*
 * Turns key, pointer and axis events into state the game can query during a frame. The key and
 * button handlers tell the observer first, then compare the event with the held state, so press
 * and release flags record changes only. endFrame has to follow the frame's queries: it drops
 * those flags but keeps what is held, and without it a press would show again in the next frame.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cctype>

namespace tb {

void Input::keyEvent(int code, bool down) {
    if (!valid(code)) return;
    if (observer_) observer_->onKey(code, down);
    const auto i = static_cast<std::size_t>(code);
    // A repeated down for a held key changes nothing here, so it is no new press. Down and up
    // within one frame leave both flags set and the key not held.
    if (down != held_[i]) {
        (down ? down_ : up_)[i] = true;
        edges_ = true;
    }
    held_[i] = down;
}

void Input::pointerMove(glm::vec2 p) {
    if (observer_) observer_->onPointerMove(p);
    pointer_ = p;
}

void Input::pointerButton(bool down) {
    if (observer_) observer_->onPointerButton(down);
    if (down && !pointerHeld_) pointerDown_ = true;
    if (!down && pointerHeld_) pointerUp_ = true;
    pointerHeld_ = down;
}

void Input::setAxis(std::string_view name, float value) {
    value = std::clamp(value, -1.0f, 1.0f);
    if (observer_ && (name == "Horizontal" || name == "Vertical")) observer_->onAxis(name, value);
    if (name == "Horizontal") horizontal_ = value;
    if (name == "Vertical") vertical_ = value;
}

float Input::axis(std::string_view name) const {
    if (name == "Horizontal") return horizontal_;
    if (name == "Vertical") return vertical_;
    return 0.0f;
}

// Most frames have no key go down or up, and then there is nothing to clear.
void Input::endFrame() {
    if (edges_) {
        down_.fill(false);
        up_.fill(false);
        edges_ = false;
    }
    // pointerButton does not set edges_, so these are cleared on every call.
    pointerDown_ = pointerUp_ = false;
    focusRegained_ = false;
}

namespace {
struct NamedKey {
    const char* name;
    int code;
};
// The first name of a code is the one keyName gives.
constexpr NamedKey kNamedKeys[] = {
    {"escape", 27},
    {"back", 27},
    {"space", 32},
    {"return", 13},
    {"enter", 13},
    {"tab", 9},
    {"backspace", 8},
    {"up", 273},
    {"down", 274},
    {"right", 275},
    {"left", 276},
    {"shift", 304},
    {"ctrl", 306},
    {"alt", 308},
    {"f11", 292},
    {"pad_a", Input::kPadA},
    {"pad_start", Input::kPadStart},
    {"pad_up", Input::kPadUp},
    {"pad_down", Input::kPadDown},
    {"pad_left", Input::kPadLeft},
    {"pad_right", Input::kPadRight},
};
}  // namespace

std::string Input::keyName(int code) {
    // Capitals are left out because keyCode lowers its input: "W" gives 119, and 119 gives "w".
    if (code >= 0 && code < 128 && std::isalnum(code) && !std::isupper(code))
        return std::string(1, static_cast<char>(code));
    for (const NamedKey& k : kNamedKeys)
        if (k.code == code) return k.name;
    return {};
}

int Input::keyCode(std::string_view name) {
    std::string n(name);
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    if (n.size() == 1 && std::isalnum(static_cast<unsigned char>(n[0]))) return n[0];
    for (const NamedKey& k : kNamedKeys)
        if (n == k.name) return k.code;
    // Fails valid(), so the queries by name answer false.
    return -1;
}

}  // namespace tb
