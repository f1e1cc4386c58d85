#pragma once
// How a window shows the game. The layout's reference screen is 1280x720 in
// a 16:9 window; a wider one (up to 21:9 phones) widens it to 720 high times
// the aspect, a taller one (down to 4:3 tablets) heightens it to 1280 wide
// over the aspect, so the HUD's anchors reach the window's edges. Shapes
// beyond those show the nearest supported one centred with bars; a portrait
// window shows the landscape 16:9 game letterboxed.
#include "platform/ui/reference_screen.h"

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace tb {

struct Letterbox {
    glm::vec2 origin{0.0f};  // top-left of the game area, in window units
    glm::vec2 size{1280.0f, 720.0f};
    ReferenceScreen screen;  // what the game area shows, in reference pixels

    // Window coordinates (y down) to reference pixels.
    glm::vec2 toReference(glm::vec2 window) const { return (window - origin) / size * screen.size; }
    glm::vec2 toWindow(glm::vec2 reference) const { return origin + reference / screen.size * size; }
};

constexpr float kWidestAspect = 2.4f;  // 21:9 phones and 2560x1080 monitors
constexpr float kTallestAspect = 4.0f / 3.0f;
// Kept clear at each side of a screen wider than 16:9, for a phone's rounded
// corners and the camera notch.
constexpr float kSideInset = 48.0f;

// The reference screen for a game area of this aspect (within the supported range).
inline ReferenceScreen referenceScreenFor(float aspect) {
    ReferenceScreen s;
    if (aspect > 16.0f / 9.0f) {
        s.size = {720.0f * aspect, 720.0f};
        const float inset = glm::min(kSideInset, (s.size.x - 1280.0f) * 0.5f);
        s.safeMin = {inset, 0.0f};
        s.safeMax = {s.size.x - inset, s.size.y};
    } else if (aspect < 16.0f / 9.0f) {
        s.size = {1280.0f, 1280.0f / aspect};
        s.safeMax = s.size;
    }
    return s;
}

inline Letterbox letterboxFor(glm::vec2 window) {
    Letterbox box;
    if (window.x <= 0 || window.y <= 0) return box;
    const float windowAspect = window.x / window.y;
    const float aspect = windowAspect < 1.0f ? 16.0f / 9.0f : glm::clamp(windowAspect, kTallestAspect, kWidestAspect);
    if (windowAspect > aspect) {
        box.size = {window.y * aspect, window.y};
        box.origin = {(window.x - box.size.x) * 0.5f, 0.0f};
    } else {
        box.size = {window.x, window.x / aspect};
        box.origin = {0.0f, (window.y - box.size.y) * 0.5f};
    }
    box.screen = referenceScreenFor(aspect);
    return box;
}

}  // namespace tb
