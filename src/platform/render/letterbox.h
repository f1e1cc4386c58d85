#pragma once
// The game is laid out on a 1280x720 reference screen; a window of another
// shape shows it centred with bars (a portrait phone, a square window).
#include <glm/vec2.hpp>

namespace tb {

struct Letterbox {
    glm::vec2 origin{0.0f};  // top-left of the game area, in window units
    glm::vec2 size{1280.0f, 720.0f};

    // Window coordinates (y down) to reference pixels.
    glm::vec2 toReference(glm::vec2 window) const { return (window - origin) / size * glm::vec2(1280.0f, 720.0f); }
    glm::vec2 toWindow(glm::vec2 reference) const { return origin + reference / glm::vec2(1280.0f, 720.0f) * size; }
};

inline Letterbox letterboxFor(glm::vec2 window) {
    const float aspect = 1280.0f / 720.0f;
    Letterbox box;
    if (window.x <= 0 || window.y <= 0) return box;
    if (window.x / window.y > aspect) {
        box.size = {window.y * aspect, window.y};
        box.origin = {(window.x - box.size.x) * 0.5f, 0.0f};
    } else {
        box.size = {window.x, window.x / aspect};
        box.origin = {0.0f, (window.y - box.size.y) * 0.5f};
    }
    return box;
}

}  // namespace tb
