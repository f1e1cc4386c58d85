/*
 * Hands out places in one square texture. The constructor reserves the storage and takes the first
 * free cell for white; setFont() fills the font's square, and addCell() walks the grid row by row
 * around it. `nextCell_` only grows, so a cell is not given back. Each upload leaves the atlas
 * bound to GL_TEXTURE_2D.
 */
#include "platform/render/ui_atlas.h"

#include <vector>

namespace tb {

namespace {
// 2048 / 128 = 16 cells a row and 1024 / 128 = 8 under the font, so 256 - 64 = 192 cells are
// usable, one of them white.
constexpr int kCellsPerRow = UiAtlas::kSize / UiAtlas::kCell;
constexpr int kFontCells = UiAtlas::kFontSize / UiAtlas::kCell;
}  // namespace

UiAtlas::UiAtlas(const GlApi& gl) : gl_(gl) {
    gl_.GenTextures(1, &texture_);
    gl_.BindTexture(GL_TEXTURE_2D, texture_);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const std::vector<std::uint8_t> white(static_cast<std::size_t>(kCell * kCell * 4), 255);
    if (auto cell = addCell(white.data())) {
        // Sampled at its middle only, so filtering never reaches a neighbour.
        const glm::vec2 mid = (cell->uvMin + cell->uvMax) * 0.5f;
        // Both corners are the same point. White gets cell 8, at x 1024, so the point is (1088,
        // 64) / 2048 = (0.53125, 0.03125).
        white_ = {texture_, mid, mid};
    }
}

UiAtlas::~UiAtlas() { gl_.DeleteTextures(1, &texture_); }

AtlasRegion UiAtlas::region(int x, int y, int w, int h, float inset) const {
    const float s = 1.0f / static_cast<float>(kSize);
    return {texture_,
            {(static_cast<float>(x) + inset) * s, (static_cast<float>(y) + inset) * s},
            {(static_cast<float>(x + w) - inset) * s, (static_cast<float>(y + h) - inset) * s}};
}

AtlasRegion UiAtlas::setFont(const std::uint8_t* rgba) {
    gl_.BindTexture(GL_TEXTURE_2D, texture_);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kFontSize, kFontSize, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // No inset, so 0..1 positions within the font image map exactly onto its square.
    return region(0, 0, kFontSize, kFontSize, 0.0f);
}

std::optional<AtlasRegion> UiAtlas::addCell(const std::uint8_t* rgba, int width, int height) {
    while (nextCell_ < kCellsPerRow * kCellsPerRow) {
        const int cx = nextCell_ % kCellsPerRow, cy = nextCell_ / kCellsPerRow;
        ++nextCell_;
        // Rows 0 to 7 skip their first eight columns; from row 8 on, every column is used.
        if (cx < kFontCells && cy < kFontCells) continue;  // the font's square
        gl_.BindTexture(GL_TEXTURE_2D, texture_);
        gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl_.TexSubImage2D(GL_TEXTURE_2D, 0, cx * kCell, cy * kCell, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        // Half a texel in, so filtering does not pull in the next cell.
        return region(cx * kCell, cy * kCell, width, height, 0.5f);
    }
    return std::nullopt;
}

}  // namespace tb
