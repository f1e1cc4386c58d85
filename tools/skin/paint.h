#pragma once
// Paints one sprite of the skin: its look (button, card, disc, star, ...)
// in its role's colour, with its icon, as RGBA rows top first.
#include "platform/ui/skin.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace tb::skin {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

constexpr int kSpriteSize = 128;

// Where pixel (x, y) of an RGBA picture `width` wide begins.
inline std::size_t pixelAt(int x, int y, int width) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
}

// A colour channel of 0..1 as a byte.
std::uint8_t toByte(float channel);

// How much of a pixel a shape covers, from the distance of the pixel's centre
// to its edge (negative inside), in units of `px` to a pixel.
float coverage(float distance, float px);
// Colour `c` with coverage `a` laid over `under`.
glm::vec4 over(glm::vec4 under, glm::vec3 c, float a);

// Everything but the logo, which needs the font (logo.h).
Picture paintSprite(const Skin& skin, const SkinSprite& sprite);

}  // namespace tb::skin
