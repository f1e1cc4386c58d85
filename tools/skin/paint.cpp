/*
 * Paints a sprite pixel by pixel from signed distances, negative inside a shape. paintSprite turns
 * the skin's sizes and colours into one Measures, then asks lookPixel for the colour at each
 * pixel's centre, and lookPixel picks the painter by the sprite's look. A painter combines
 * distances to simple shapes, turns each into a soft-edged alpha with coverage, and stacks the
 * layers from back to front with over. Coordinates run from -1 to 1 with y downwards, and no pixel
 * depends on another.
 */
#include "paint.h"

#include "icons.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

namespace tb::skin {

// The edge fades over one pixel: a distance of 0 gives 0.5, half a pixel inside gives 1 and half a
// pixel outside gives 0.
float coverage(float distance, float px) { return glm::clamp(0.5f - distance / px, 0.0f, 1.0f); }

// Colours are not premultiplied by alpha, hence the division by the combined alpha: a colour at
// 0.5 over nothing keeps its full brightness with alpha 0.5.
glm::vec4 over(glm::vec4 under, glm::vec3 c, float a) {
    const float outA = a + under.a * (1.0f - a);
    // Two transparent layers would otherwise divide zero by zero.
    if (outA <= 0.0f) return glm::vec4(0.0f);
    return {(c * a + glm::vec3(under) * under.a * (1.0f - a)) / outA, outA};
}

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// The look's measures, in the sprite's [-1, 1] units.
struct Measures {
    float px, radius, outline, shadow;
    // The sprite's role gives fill; ink is the palette's "outline" colour, used for rims and
    // shadows, and light is the icons' colour.
    vec3 fill, ink, light;
};

// The half size includes the rounded corners. The length term measures outside the box, the min
// term inside. With half 0.5 and r 0.1, the centre gives -0.4 - 0.1 = -0.5, and the point (0.7, 0)
// gives 0.3 - 0.1 = 0.2.
float roundedBox(vec2 p, vec2 half, float r) {
    const vec2 q = glm::abs(p) - half + r;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// A five-pointed star, point up, of outer radius r.
float star(vec2 p, float r, float inner) {
    p.y = -p.y;  // rows run downwards
    // Mirroring the point across the star's axes folds all ten edges onto one, so a single segment
    // is enough to measure.
    const vec2 k1(0.809016994f, -0.587785252f), k2(-k1.x, k1.y);
    p.x = std::abs(p.x);
    p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
    p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
    p.x = std::abs(p.x);
    p.y -= r;
    // With the tip moved to the origin, ba points along the edge to the notch; a smaller inner
    // cuts deeper notches. The sign of the cross product below tells inside from outside.
    const vec2 ba = inner * vec2(-k1.y, k1.x) - vec2(0, 1);
    const float h = glm::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.0f, r);
    return glm::length(p - ba * h) * (p.y * ba.x - p.x * ba.y > 0.0f ? 1.0f : -1.0f);
}

// An outlined shape of distance `d`: the outline round it, the fill inside.
vec4 outlined(vec4 under, float d, vec3 fill, const Measures& m) {
    // The ink covers the whole shape and the fill a shape shrunk by the outline's width, so the
    // rim lies inside the edge and never makes the shape bigger.
    under = over(under, m.ink, coverage(d, m.px));
    return over(under, fill, coverage(d + m.outline, m.px));
}

vec4 withIcon(vec4 c, const std::string& icon, vec2 p, float scale, vec3 colour, float px) {
    if (icon.empty()) return c;
    // Dividing the point by scale sizes the icon; multiplying the distance by it returns to sprite
    // units, so the edge stays one pixel soft at any size.
    return over(c, colour, coverage(iconDistance(icon, p / scale) * scale, px));
}

// Buttons, cards and bars: a rounded box lifted off a shadow.
vec4 boxPixel(vec2 p, const SkinSprite& s, const Measures& m) {
    const bool shadowed = s.look != "plate";
    const float lift = shadowed ? m.shadow : 0.0f;
    // Box and shadow share the sprite's height: the box runs from -1 + px to 1 - lift - px, and
    // the shadow, lower by lift, ends at 1 - px. Neither is cut off.
    const vec2 centre(0.0f, -lift * 0.5f), half(1.0f - m.px, 1.0f - lift * 0.5f - m.px);
    vec4 c(0.0f);
    if (shadowed) c = over(c, m.ink, 0.55f * coverage(roundedBox(p - centre - vec2(0, lift), half, m.radius), m.px));
    const float d = roundedBox(p - centre, half, m.radius);
    // Darker towards the bottom, never lighter than the role's colour, so
    // the text's contrast is at least what the palette promises.
    const float t = glm::clamp((p.y - centre.y + half.y) / (2.0f * half.y), 0.0f, 1.0f);
    // The bottom edge gets 86% of the role's colour.
    const vec3 fill = m.fill * (1.0f - 0.14f * t);
    if (s.look == "panel") {
        // The second fill starts 1.8 outlines in, which leaves a lighter band 0.8 outlines wide
        // between the dark rim and the panel's face.
        c = outlined(c, d, glm::mix(m.fill, m.light, 0.35f), m);
        c = over(c, fill, coverage(d + m.outline * 1.8f, m.px));
    } else {
        c = outlined(c, d, fill, m);
    }
    // Above the middle, clear of a caption along the bottom edge.
    const bool tile = s.look == "tile";  // a square with its caption along the bottom
    return withIcon(c, s.icon, p - centre - vec2(0.0f, tile ? -0.16f : -0.14f), tile ? 0.62f : 0.42f, m.light, m.px);
}

vec4 discPixel(vec2 p, const SkinSprite& s, const Measures& m) {
    // The radius leaves room for the shadow, as in boxPixel: the disc's top is at -1 + px and the
    // shadow's bottom at 1 - px.
    const float r = 1.0f - m.shadow * 0.5f - m.px;
    const vec2 centre(0.0f, -m.shadow * 0.5f);
    vec4 c = over(vec4(0.0f), m.ink, 0.55f * coverage(glm::length(p - centre - vec2(0, m.shadow)) - r, m.px));
    c = outlined(c, glm::length(p - centre) - r, m.fill, m);
    return withIcon(c, s.icon, p - centre, 0.55f, m.light, m.px);
}

vec4 lockPixel(vec2 p, const Measures& m) {
    const float body = roundedBox(p - vec2(0, 0.3f), {0.62f, 0.5f}, 0.12f);
    const float ring = std::abs(glm::length(p - vec2(0, -0.15f)) - 0.38f) - 0.1f;
    const float legs = std::abs(std::abs(p.x) - 0.38f) - 0.1f;
    // A half ring above, two straight legs below it, and nothing from 0.2 down. Ring and legs
    // agree at -0.15, so the join is smooth; the body starts at -0.2 and is painted later, hiding
    // the legs' ends.
    const float shackle = p.y < -0.15f ? ring : (p.y < 0.2f ? legs : 1.0f);
    vec4 c = outlined(vec4(0.0f), shackle, vec3(0.78f, 0.8f, 0.86f), m);
    c = outlined(c, body, m.fill, m);
    const float hole =
        std::min(glm::length(p - vec2(0, 0.22f)) - 0.11f, roundedBox(p - vec2(0, 0.4f), {0.04f, 0.14f}, 0.03f));
    return over(c, m.ink, coverage(hole, m.px));
}

vec4 shellPixel(vec2 p, const Measures& m) {
    const vec2 hinge(0.0f, 0.62f);
    // The larger of two distances keeps the overlap: a circle round the hinge, cut to a wedge of
    // 0.95 radians either side of straight up. The smaller one, below, joins the foot on.
    const float fan =
        std::max(glm::length(p - hinge) - 1.4f + m.outline, std::abs(std::atan2(p.x, hinge.y - p.y)) - 0.95f);
    const float foot = roundedBox(p - vec2(0, 0.72f), {0.22f, 0.12f}, 0.05f);
    vec4 c = outlined(vec4(0.0f), std::min(std::max(fan, p.y - hinge.y), foot), m.fill, m);
    // Ribs fanning out from the hinge.
    const float angle = std::atan2(p.x, hinge.y - p.y);
    // Ribs repeat every 0.38 radians, five in all, the middle one upright: there 2.85 leaves 0.19,
    // which gives zero. The added 1.9 is five whole steps, so it moves no rib but keeps fmod's
    // input positive across the fan. Multiplying by the distance from the hinge keeps a rib
    // equally wide along its length.
    const float rib = std::abs(std::fmod(angle + 0.95f + 1.9f, 0.38f) - 0.19f) * glm::length(p - hinge) - 0.02f;
    // Adding 0.1 stops the ribs short of the fan's edge.
    return over(c, m.fill * 0.7f, coverage(std::max(rib, fan + 0.1f), m.px) * c.a);
}

vec4 portraitPixel(vec2 p, const SkinSprite& s, const Measures& m) {
    // No lighter than the role's colour anywhere: a name may sit on it.
    const float t = p.y * 0.5f + 0.5f;
    const vec3 water = glm::mix(m.fill, m.fill * 0.45f, t);
    vec4 c = outlined(vec4(0.0f), roundedBox(p, vec2(1.0f - m.px), m.radius), water, m);
    return withIcon(c, s.icon, p, 0.85f, m.light, m.px);
}

vec4 lookPixel(vec2 p, const SkinSprite& s, const Measures& m) {
    const std::string& look = s.look;
    if (look == "button" || look == "tile" || look == "panel" || look == "plate") return boxPixel(p, s, m);
    if (look == "disc") return discPixel(p, s, m);
    // Markers are tinted by the scene and float over the water: no dark rim
    // to muddy the tint.
    if (look == "dot") return {m.fill, coverage(glm::length(p) - 0.94f, m.px)};
    if (look == "ring") {
        const float d = glm::length(p);
        // A solid band from 0.84 to 0.96 round a disc at 35% alpha.
        return {m.fill, coverage(d - 0.96f, m.px) * (d > 0.84f ? 1.0f : 0.35f)};
    }
    if (look == "star") {
        vec4 c = outlined(vec4(0.0f), star(p, 0.95f, 0.45f), m.fill, m);
        // A smaller, paler star, shifted up and left, serves as a highlight.
        return over(c, glm::mix(m.fill, vec3(1.0f), 0.45f),
                    coverage(star(p - vec2(-0.06f, -0.08f), 0.45f, 0.45f), m.px) * 0.6f);
    }
    if (look == "lock") return lockPixel(p, m);
    if (look == "shell") return shellPixel(p, m);
    if (look == "portrait") return portraitPixel(p, s, m);
    if (look == "backdrop") {
        const float t = p.y * 0.5f + 0.5f;
        return {glm::mix(glm::mix(m.fill, m.light, 0.2f), m.fill * 0.3f, t), 1.0f};
    }
    if (look == "standin") {  // loud on purpose: a missing file should be seen
        // floor is needed because a plain cast would round -0.5 and 0.5 to the same cell, doubling
        // the squares at the middle. The sum can be negative and its remainder -1, so the test is
        // against 0.
        const bool odd = (static_cast<int>(std::floor(p.x * 4.0f)) + static_cast<int>(std::floor(p.y * 4.0f))) % 2 != 0;
        return odd ? vec4(1.0f, 0.0f, 1.0f, 1.0f) : vec4(0.1f, 0.0f, 0.1f, 1.0f);
    }
    // Any look not matched above ends here as well.
    return vec4(1.0f);  // plain: white, for tints
}

}  // namespace

std::uint8_t toByte(float channel) {
    // Rounds to the nearest byte, so 0.5 becomes 128; clamping first keeps the cast in range.
    return static_cast<std::uint8_t>(std::lround(glm::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

Picture paintSprite(const Skin& skin, const SkinSprite& sprite) {
    constexpr int n = kSpriteSize;
    const float px = 2.0f / static_cast<float>(n);
    // The table gives sizes in pixels of the 128-pixel sprite: 8 becomes 8 * 2 / 128 = 0.125. A
    // missing key counts as 0.
    const auto shape = [&](const char* key) {
        const auto it = skin.shape.find(key);
        return (it == skin.shape.end() ? 0.0f : static_cast<float>(it->second)) * px;
    };
    const auto colour = [&](const std::string& role, vec3 fallback) {
        const auto it = skin.palette.find(role);
        return it == skin.palette.end() ? fallback : it->second;
    };
    // The values follow the order of the fields in Measures, so the two must change together.
    const Measures m{px,
                     shape("radius"),
                     shape("outline"),
                     shape("shadow"),
                     colour(sprite.role, vec3(1.0f)),
                     colour("outline", vec3(0.0f)),
                     colour("light", vec3(1.0f))};
    Picture pic{n, n, std::vector<std::uint8_t>(static_cast<std::size_t>(n * n * 4))};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Samples the pixel's centre: x = 0 gives about -0.992 and x = 127 about 0.992, so the
            // picture is symmetric.
            const vec2 p((static_cast<float>(x) + 0.5f) * px - 1.0f, (static_cast<float>(y) + 0.5f) * px - 1.0f);
            const vec4 c = lookPixel(p, sprite, m);
            std::uint8_t* out = &pic.rgba[pixelAt(x, y, n)];
            for (int k = 0; k < 4; ++k) out[k] = toByte(c[k]);
        }
    return pic;
}

}  // namespace tb::skin
