/*
 * Paints the game's name as a 512 by 256 RGBA picture from a font file and the skin's palette. The
 * name is first turned into one field of distances to the nearest letter edge. Each pixel is then
 * composed back to front from that field: wave, shadow, outline, letters. The baseline found while
 * laying out the letters also places the wave and the gradient.
 */
#include "logo.h"

#include <stb/stb_truetype.h>

#include <glm/common.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace tb::skin {

namespace {

constexpr int kWidth = 512, kHeight = 256;
constexpr const char* kName = "TIDEBITE";
constexpr int kPad = 12;  // the distance the glyphs' fields reach, pixels

// Distance in pixels to the nearest glyph edge of the name (negative inside).
std::vector<float> nameField(const stbtt_fontinfo& info, float& baseline) {
    // Every pixel starts at 12, read as "at least this far outside", so places no glyph reaches
    // stay empty.
    std::vector<float> field(static_cast<std::size_t>(kWidth * kHeight), static_cast<float>(kPad));
    float width = 0;
    for (const char* c = kName; *c; ++c) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, *c, &advance, &bearing);
        width += static_cast<float>(advance);
    }
    // Width is still in font units here. The smaller scale wins: the name fits 464 pixels across,
    // leaving at least 24 each side, and the font height stays within 150.
    const float scale =
        std::min(static_cast<float>(kWidth - 4 * kPad) / width, stbtt_ScaleForPixelHeight(&info, 150.0f));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    baseline = static_cast<float>(kHeight) * 0.5f + static_cast<float>(ascent) * scale * 0.36f;
    float pen = (static_cast<float>(kWidth) - width * scale) * 0.5f;
    constexpr float kDistScale = 128.0f / kPad;
    for (const char* c = kName; *c; ++c) {
        int w = 0, h = 0, xo = 0, yo = 0;
        unsigned char* sdf = stbtt_GetCodepointSDF(&info, scale, *c, kPad, 128, kDistScale, &w, &h, &xo, &yo);
        for (int y = 0; sdf && y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int fx = static_cast<int>(pen) + xo + x, fy = static_cast<int>(baseline) + yo + y;
                if (fx < 0 || fy < 0 || fx >= kWidth || fy >= kHeight) continue;
                float& d = field[pixelAt(fx, fy, kWidth) / 4];
                // A byte of 128 lies on the edge, 0 is 12 pixels outside and 255 nearly 12 inside.
                // Padded boxes of neighbouring letters overlap, so the minimum keeps the nearer
                // edge.
                d = std::min(d, (128.0f - static_cast<float>(sdf[y * w + x])) / kDistScale);
            }
        stbtt_FreeSDF(sdf, nullptr);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, *c, &advance, &bearing);
        pen += static_cast<float>(advance) * scale;
    }
    return field;
}

float at(const std::vector<float>& field, int x, int y) {
    // The shadow looks 8 pixels up, which leaves the picture in the top rows.
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return static_cast<float>(kPad);
    return field[pixelAt(x, y, kWidth) / 4];
}

// Coverage in the logo's own units, which are pixels.
float coverage(float d) { return skin::coverage(d, 1.0f); }

}  // namespace

Result<Picture> paintLogo(const Skin& skin, const SkinSprite& sprite, const std::string& fontPath) {
    for (const std::string& role :
         {sprite.role, std::string(kLogoColours[0]), std::string(kLogoColours[1]), std::string(kLogoColours[2])})
        if (!skin.palette.count(role))
            return Result<Picture>::failure("the logo is painted in \"" + role + "\", which [palette] lacks");
    std::ifstream in(fontPath, std::ios::binary);
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    // stb_truetype keeps pointing into the data, so it must outlive info. An unopened file gives
    // empty data and fails here.
    if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
        return Result<Picture>::failure("the font " + fontPath + " cannot be read");
    float baseline = 0;
    const std::vector<float> field = nameField(info, baseline);
    const glm::vec3 gold = skin.palette.at(sprite.role), ink = skin.palette.at("outline"), sea = skin.palette.at("sea"),
                    light = skin.palette.at("light");
    // The outline must stay well below kPad: the field stops at 12, and a width near that would
    // ink the whole background.
    constexpr float kOutline = 7.0f, kShadow = 8.0f;
    Picture pic{kWidth, kHeight, std::vector<std::uint8_t>(static_cast<std::size_t>(kWidth * kHeight * 4))};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            // A wave running under the name, behind it.
            const float waveY = baseline + 26.0f + 9.0f * std::sin(fx * 0.045f);
            const float wave = std::abs(fy - waveY) - 6.0f;
            // The ends fall at x = 36 and 476. Taking the max with the wave's distance keeps only
            // their overlap, and subtracting 3 widens it into an ink border.
            const float edge = std::abs(fx - kWidth * 0.5f) - (kWidth * 0.5f - 3.0f * kPad);  // its ends
            glm::vec4 c = over(glm::vec4(0.0f), ink, coverage(std::max(wave - 3.0f, edge - 3.0f)));
            c = over(c, sea, coverage(std::max(wave, edge)));
            const float d = at(field, x, y);
            // Sampling 8 pixels higher drops the shadow 8 pixels lower.
            c = over(c, ink, 0.6f * coverage(at(field, x, y - static_cast<int>(kShadow)) - kOutline));
            c = over(c, ink, coverage(d - kOutline));
            // The letters: gold, lighter at the top.
            const float t = glm::clamp((baseline - fy) / 110.0f, 0.0f, 1.0f);
            c = over(c, glm::mix(gold * 0.85f, glm::mix(gold, light, 0.5f), t), coverage(d));
            std::uint8_t* out = &pic.rgba[pixelAt(x, y, kWidth)];
            for (int k = 0; k < 4; ++k) out[k] = toByte(c[k]);
        }
    return pic;
}

}  // namespace tb::skin
