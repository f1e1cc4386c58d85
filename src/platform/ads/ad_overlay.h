#pragma once
// What the window build draws over the game for the stand-in networks, as
// plain rectangles and texts on the screen the AdScreen was given (reference
// pixels, y down): the full-screen card with its countdown and close button,
// and the banner strip at its edge. Headless builds draw nothing; the layout
// is the same.
#include "platform/ads/ad_screen.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace tb::sdk {

struct AdOverlayItem {
    enum class Kind { Panel, Text };
    Kind kind = Kind::Panel;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // a text is centred in its rectangle
    glm::vec4 color{1.0f};
    std::string text;
    float fontSize = 0;
};

constexpr float kBannerHeight = 90.0f;

// Back to front.
std::vector<AdOverlayItem> adOverlay(const AdScreen& screen);

}  // namespace tb::sdk
