#include "platform/render/sprites.h"

#include "platform/render/sprite_icons.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tb {

namespace {

// Whether one of the name's words (split at '_', '-', ' ' and digits) is `word`:
// "btn_dive_round" is round, "hud_restart" is not a star.
bool mentions(std::string_view name, std::string_view word) {
    std::string token;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        const char c = i < name.size() ? name[i] : ' ';
        if (std::isalpha(static_cast<unsigned char>(c))) {
            token += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            continue;
        }
        if (token == word) return true;
        token.clear();
    }
    return false;
}

glm::vec3 hueOf(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    const float hue = static_cast<float>(h % 360u) / 60.0f;
    const glm::vec3 rgb = glm::clamp(glm::vec3(std::abs(hue - 3.0f) - 1.0f, 2.0f - std::abs(hue - 2.0f),
                                               2.0f - std::abs(hue - 4.0f)),
                                     0.0f, 1.0f);
    return glm::mix(glm::vec3(0.12f, 0.30f, 0.50f), rgb * 0.55f, 0.5f);
}

// Signed distance of p (in [-1, 1]^2) to a rounded box of half size b.
float roundedBox(glm::vec2 p, glm::vec2 b, float r) {
    const glm::vec2 q = glm::abs(p) - b + r;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float coverage(float distance, float pixel) { return glm::clamp(0.5f - distance / pixel, 0.0f, 1.0f); }

glm::vec4 panelPixel(glm::vec2 p, glm::vec3 hue, float px) {
    const float d = roundedBox(p, {0.98f, 0.98f}, 0.3f);
    const float border = coverage(-d - 0.08f, px);
    const glm::vec3 fill = hue * (1.15f - 0.35f * (p.y * 0.5f + 0.5f));
    const glm::vec3 rim = glm::min(hue * 1.8f + 0.15f, 1.0f);
    return {glm::mix(rim, fill, border), coverage(d, px)};
}

// Texture rows run top to bottom, so negative y is the top: the shackle.
glm::vec4 lockPixel(glm::vec2 p, float px) {
    const float body = roundedBox(p - glm::vec2(0, 0.3f), {0.62f, 0.5f}, 0.12f);
    const float ring = std::abs(glm::length(p - glm::vec2(0, -0.15f)) - 0.38f) - 0.09f;
    const float legs = std::abs(std::abs(p.x) - 0.38f) - 0.09f;
    const float shackle = p.y < -0.15f ? ring : (p.y < 0.2f ? legs : 1.0f);
    const float hole = glm::length(p - glm::vec2(0, 0.25f)) - 0.12f;
    const float bodyA = coverage(body, px) * (1.0f - coverage(hole, px));
    const float a = std::max(bodyA, coverage(shackle, px));
    const glm::vec3 gold(0.95f, 0.75f, 0.2f), steel(0.75f, 0.75f, 0.8f);
    return {bodyA > 0.5f ? gold : steel, a};
}

glm::vec4 starPixel(glm::vec2 p, float px) {
    const float angle = std::atan2(p.y, p.x);
    const float radius = 0.55f + 0.4f * std::cos(5.0f * (angle + 1.5708f)) * 0.5f + 0.2f;
    return {1.0f, 0.85f, 0.2f, coverage(glm::length(p) - radius, px)};
}

}  // namespace

SpriteShape spriteShapeFor(std::string_view name) {
    if (mentions(name, "lock")) return SpriteShape::Lock;
    if (mentions(name, "star")) return SpriteShape::Star;
    if (mentions(name, "ring") || mentions(name, "base")) return SpriteShape::Ring;
    if (mentions(name, "circle") || mentions(name, "round") || mentions(name, "knob") || mentions(name, "dot"))
        return SpriteShape::Circle;
    return SpriteShape::Panel;
}

std::vector<std::uint8_t> paintSprite(SpriteShape shape, std::string_view name, int size) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size * 4));
    const float px = 2.0f / static_cast<float>(size);
    const glm::vec3 hue = hueOf(name);
    const Icon icon = iconFor(name);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p((static_cast<float>(x) + 0.5f) * px - 1.0f, (static_cast<float>(y) + 0.5f) * px - 1.0f);
            glm::vec4 c;
            switch (shape) {
                case SpriteShape::Panel: {
                    c = panelPixel(p, hue, px);
                    // The symbol fills the middle half of the panel.
                    if (icon != Icon::None) c = glm::vec4(glm::mix(glm::vec3(c), glm::vec3(1.0f), coverage(iconDistance(icon, p / 0.55f) * 0.55f, px)), c.a);
                    break;
                }
                case SpriteShape::Circle:
                    c = {1, 1, 1, coverage(glm::length(p) - 0.96f, px)};
                    // On a white disc the symbol is dark.
                    if (icon != Icon::None)
                        c = glm::vec4(glm::mix(glm::vec3(c), glm::vec3(0.1f, 0.3f, 0.45f), coverage(iconDistance(icon, p / 0.55f) * 0.55f, px)), c.a);
                    break;
                case SpriteShape::Ring: {
                    const float d = glm::length(p);
                    c = {1, 1, 1, coverage(d - 0.96f, px) * (d > 0.85f ? 1.0f : 0.35f)};
                    break;
                }
                case SpriteShape::Lock: c = lockPixel(p, px); break;
                case SpriteShape::Star: c = starPixel(p, px); break;
            }
            std::uint8_t* out = &rgba[static_cast<std::size_t>(y * size + x) * 4];
            // NOLINTNEXTLINE(bugprone-incorrect-roundings): clamped to [0, 1] first, so never negative
            for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>(glm::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    return rgba;
}

Sprites::~Sprites() {
    for (GLuint texture : ownTextures_) gl_.DeleteTextures(1, &texture);
}

const AtlasRegion& Sprites::region(const std::string& name) {
    if (auto it = regions_.find(name); it != regions_.end()) return it->second;
    constexpr int kSize = UiAtlas::kCell;
    const std::vector<std::uint8_t> pixels = paintSprite(spriteShapeFor(name), name, kSize);
    if (auto cell = atlas_.addCell(pixels.data())) return regions_.emplace(name, *cell).first->second;
    GLuint texture = 0;
    gl_.GenTextures(1, &texture);
    gl_.BindTexture(GL_TEXTURE_2D, texture);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    ownTextures_.push_back(texture);
    return regions_.emplace(name, AtlasRegion{texture, {0, 0}, {1, 1}}).first->second;
}

}  // namespace tb
