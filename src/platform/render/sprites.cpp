#include "platform/render/sprites.h"

#include "platform/device/log.h"
#include "platform/ui/image_file.h"

namespace tb {

namespace {

constexpr const char* kStandIn = "standin";

}  // namespace

Sprites::~Sprites() {
    for (GLuint texture : ownTextures_) gl_.DeleteTextures(1, &texture);
}

AtlasRegion Sprites::upload(const std::uint8_t* rgba, int width, int height) {
    if (width <= UiAtlas::kCell && height <= UiAtlas::kCell)
        if (auto cell = atlas_.addCell(rgba, width, height)) return *cell;
    // Reached by an oversized image or a full atlas. There are no mipmaps, so the minifying filter
    // must be set: GL's default one would leave the texture incomplete.
    GLuint texture = 0;
    gl_.GenTextures(1, &texture);
    gl_.BindTexture(GL_TEXTURE_2D, texture);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    ownTextures_.push_back(texture);
    return {texture, {0, 0}, {1, 1}};
}

// The skin's stand-in, or a magenta square when even that cannot be read.
const SpriteImage& Sprites::standIn() {
    if (auto it = images_.find(kStandIn); it != images_.end()) return it->second;
    Result<ImagePixels> p = readImageFile(dataDir_, spriteFile(kStandIn));
    if (p) return images_.emplace(kStandIn, SpriteImage{upload(p->rgba.get(), p->width, p->height)}).first->second;
    const std::vector<std::uint8_t> magenta(static_cast<std::size_t>(8 * 8 * 4), 255);
    std::vector<std::uint8_t> rgba = magenta;
    // Clears green, byte 1 of each RGBA pixel, leaving opaque magenta.
    for (std::size_t k = 1; k < rgba.size(); k += 4) rgba[k] = 0;
    return images_.emplace(kStandIn, SpriteImage{upload(rgba.data(), 8, 8)}).first->second;
}

const SpriteImage& Sprites::image(const std::string& name) {
    if (auto it = images_.find(name); it != images_.end()) return it->second;
    const std::string file = spriteFile(name);
    const Result<ImagePixels> read = readImageFile(dataDir_, file);
    if (!read) {
        log_.errorf("sprite \"{}\": {} is {}; a stand-in is drawn", name, file, read.error());
        const SpriteImage standIn = this->standIn();
        return images_.emplace(name, standIn).first->second;
    }
    const ImagePixels& p = read.value();
    SpriteImage image{upload(p.rgba.get(), p.width, p.height)};
    image.slicePixels = static_cast<float>(skin_.sliceOf(name));
    // A 24-pixel border on a 96 by 48 image gives a slice of (0.25, 0.5).
    image.slice = image.slicePixels / glm::vec2(static_cast<float>(p.width), static_cast<float>(p.height));
    return images_.emplace(name, image).first->second;
}

}  // namespace tb
