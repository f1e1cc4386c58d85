#pragma once
// One texture for the whole 2D layer: the font's glyphs in one quarter, the
// sprites' PNGs in 128-pixel cells around it, and a white cell for plain
// colour, so a screen of buttons, texts and icons is drawn in a single call.
#include "platform/render/gl_api.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>

namespace tb {

struct AtlasRegion {
    GLuint texture = 0;
    glm::vec2 uvMin{0.0f}, uvMax{1.0f};
    // A point given in the region's own 0..1 coordinates.
    glm::vec2 at(glm::vec2 t) const { return uvMin + (uvMax - uvMin) * t; }
};

class UiAtlas {
public:
    static constexpr int kSize = 2048;
    static constexpr int kCell = 128;
    static constexpr int kFontSize = 1024;  // the font's square, at the origin

    explicit UiAtlas(const GlApi& gl);
    ~UiAtlas();
    UiAtlas(const UiAtlas&) = delete;
    UiAtlas& operator=(const UiAtlas&) = delete;

    GLuint texture() const { return texture_; }
    // The font's square, filled with `rgba` (kFontSize by kFontSize).
    AtlasRegion setFont(const std::uint8_t* rgba);
    // A free cell holding `rgba` (`width` by `height`, each at most kCell)
    // in its top left, or nothing when all are taken.
    std::optional<AtlasRegion> addCell(const std::uint8_t* rgba, int width = kCell, int height = kCell);
    const AtlasRegion& white() const { return white_; }

private:
    AtlasRegion region(int x, int y, int w, int h, float inset) const;

    const GlApi& gl_;
    GLuint texture_ = 0;
    int nextCell_ = 0;
    AtlasRegion white_;
};

}  // namespace tb
