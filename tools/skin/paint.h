#pragma once
// Paints one sprite of the skin: its look (button, card, disc, star, ...)
// in its role's colour, with its icon, as RGBA rows top first.
#include "platform/ui/skin.h"

#include <cstdint>
#include <vector>

namespace tb::skin {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

constexpr int kSpriteSize = 128;

// Everything but the logo, which needs the font (logo.h).
Picture paintSprite(const Skin& skin, const SkinSprite& sprite);

}  // namespace tb::skin
