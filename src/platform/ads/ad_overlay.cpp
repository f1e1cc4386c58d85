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

void addBanner(std::vector<AdOverlayItem>& out, BannerEdge edge) {
    const float y0 = edge == BannerEdge::Top ? 0.0f : 720.0f - kBannerHeight;
    out.push_back(panel(0, y0, 1280, y0 + kBannerHeight, {0.12f, 0.16f, 0.22f, 1.0f}));
    out.push_back(text(0, y0, 1280, y0 + kBannerHeight, "Advertisement", 28));
}

void addCard(std::vector<AdOverlayItem>& out, const AdScreen::CardView& card) {
    out.push_back(panel(0, 0, 1280, 720, {0.04f, 0.06f, 0.09f, 0.97f}));
    out.push_back(text(0, 250, 1280, 330, card.network + " " + card.kind, 48));
    const int left = static_cast<int>(std::ceil(card.secondsLeft));
    out.push_back(text(0, 360, 1280, 420, left > 0 ? fmt::format("{}", left) : std::string("Done"), 40));
    const AdScreen::Rect& c = AdScreen::kCloseButton;
    out.push_back(panel(c.x0, c.y0, c.x1, c.y1, {0.8f, 0.2f, 0.2f, 1.0f}));
    out.push_back(text(c.x0, c.y0, c.x1, c.y1, "X", 40));
}

}  // namespace

std::vector<AdOverlayItem> adOverlay(const AdScreen& screen) {
    std::vector<AdOverlayItem> out;
    if (auto edge = screen.banner()) addBanner(out, *edge);
    if (auto card = screen.card()) addCard(out, *card);
    return out;
}

}  // namespace tb::sdk
