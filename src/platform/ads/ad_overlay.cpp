/*
 * Turns the screen's current state into a flat draw list, rebuilt from scratch on each call. The
 * banner goes in before the card, so a card that is up covers it. With neither present the list is
 * empty.
 */
#include "platform/ads/ad_overlay.h"

#include <fmt/format.h>

#include <cmath>

namespace tb::sdk {

namespace {

AdOverlayItem panel(float x0, float y0, float x1, float y1, glm::vec4 color) {
    return {AdOverlayItem::Kind::Panel, x0, y0, x1, y1, color, "", 0};
}

AdOverlayItem text(float x0, float y0, float x1, float y1, std::string s, float size) {
    return {AdOverlayItem::Kind::Text, x0, y0, x1, y1, glm::vec4(1.0f), std::move(s), size};
}

// Across the whole screen, at its top or bottom edge.
void addBanner(std::vector<AdOverlayItem>& out, BannerEdge edge, const AdScreen::Rect& s) {
    // On a 720-high screen the bottom strip starts at 720 - 90 = 630.
    const float y0 = edge == BannerEdge::Top ? s.y0 : s.y1 - kBannerHeight;
    out.push_back(panel(s.x0, y0, s.x1, y0 + kBannerHeight, {0.12f, 0.16f, 0.22f, 1.0f}));
    out.push_back(text(s.x0, y0, s.x1, y0 + kBannerHeight, "Advertisement", 28));
}

// The whole screen, its texts about its middle.
void addCard(std::vector<AdOverlayItem>& out, const AdScreen::CardView& card, const AdScreen& screen) {
    const AdScreen::Rect s = screen.whole();
    const float middle = (s.y0 + s.y1) * 0.5f;
    out.push_back(panel(s.x0, s.y0, s.x1, s.y1, {0.04f, 0.06f, 0.09f, 0.97f}));
    out.push_back(text(s.x0, middle - 110, s.x1, middle - 30, card.network + " " + card.kind, 48));
    // Rounded up, so 2.1 seconds left reads 3 and "Done" appears only once nothing is left.
    const int left = static_cast<int>(std::ceil(card.secondsLeft));
    out.push_back(text(s.x0, middle, s.x1, middle + 60, left > 0 ? fmt::format("{}", left) : std::string("Done"), 40));
    // The same rectangle that onCloseButton tests, so the drawn button and its tap area stay
    // together.
    const AdScreen::Rect c = screen.closeButton();
    out.push_back(panel(c.x0, c.y0, c.x1, c.y1, {0.8f, 0.2f, 0.2f, 1.0f}));
    out.push_back(text(c.x0, c.y0, c.x1, c.y1, "X", 40));
}

}  // namespace

std::vector<AdOverlayItem> adOverlay(const AdScreen& screen) {
    std::vector<AdOverlayItem> out;
    if (auto edge = screen.banner()) addBanner(out, *edge, screen.whole());
    if (auto card = screen.card()) addCard(out, *card, screen);
    return out;
}

}  // namespace tb::sdk
