#pragma once
// The screen the UI is laid out on, in reference pixels (x right, y down).
// 1280x720 headless and in a 16:9 window; a wider window widens it and a
// taller one heightens it, so anchored elements follow the screen's edges.
// `safe` is the part the layout fills: a wide phone's rounded corners and
// side notch stay clear of buttons, while the scene still covers all of it.
#include <glm/vec2.hpp>

namespace tb {

struct ReferenceScreen {
    glm::vec2 size{1280.0f, 720.0f};
    glm::vec2 safeMin{0.0f, 0.0f};
    glm::vec2 safeMax{1280.0f, 720.0f};
};

}  // namespace tb
