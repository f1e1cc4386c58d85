/*
 * Loads sprites by name and keeps the results in `images_`, so a file is read at most once per
 * name, whether or not it loads. image() reads the pixels, upload() finds them a place on the GPU,
 * and standIn() supplies the picture for a failed read. Entries are not erased and map nodes do
 * not move, so returned references last as long as the Sprites object.
 */
#include "platform/render/sprites.h"

#include "platform/device/log.h"

#include <stb/stb_image.h>

#include <memory>

namespace tb {

namespace {

constexpr const char* kStandIn = "standin";

struct Pixels {
    std::unique_ptr<stbi_uc, void (*)(void*)> data{nullptr, stbi_image_free};
    int width = 0, height = 0;
};

Pixels readPng(const std::string& path) {
    Pixels p;
    int channels = 0;
    // Asking for 4 channels makes stb convert to RGBA, which upload() relies on; on failure `data`
    // is null.
    p.data.reset(stbi_load(path.c_str(), &p.width, &p.height, &channels, 4));
    return p;
}

}  // namespace

Sprites::~Sprites() {
    // Only the textures made here; atlas cells belong to the UiAtlas.
    for (GLuint texture : ownTextures_) gl_.DeleteTextures(1, &texture);
}

AtlasRegion Sprites::upload(const std::uint8_t* rgba, int width, int height) {
    if (width <= UiAtlas::kCell && height <= UiAtlas::kCell)
        if (auto cell = atlas_.addCell(rgba, width, height)) return *cell;
    GLuint texture = 0;
    gl_.GenTextures(1, &texture);
    gl_.BindTexture(GL_TEXTURE_2D, texture);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // There is only level 0, and GL's default minifying filter expects mipmaps.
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
    const Pixels p = readPng(dataDir_ + "/" + spriteFile(kStandIn));
    if (p.data) return images_.emplace(kStandIn, SpriteImage{upload(p.data.get(), p.width, p.height)}).first->second;
    const std::vector<std::uint8_t> magenta(static_cast<std::size_t>(8 * 8 * 4), 255);
    std::vector<std::uint8_t> rgba = magenta;
    // Clears the green byte of each pixel: 255, 0, 255, 255.
    for (std::size_t k = 1; k < rgba.size(); k += 4) rgba[k] = 0;
    return images_.emplace(kStandIn, SpriteImage{upload(rgba.data(), 8, 8)}).first->second;
}

const SpriteImage& Sprites::image(const std::string& name) {
    if (auto it = images_.find(name); it != images_.end()) return it->second;
    const std::string file = spriteFile(name);
    const Pixels p = readPng(dataDir_ + "/" + file);
    if (!p.data) {
        log_.errorf("sprite \"{}\": {} cannot be read ({}); a stand-in is drawn", name, file, stbi_failure_reason());
        const SpriteImage standIn = this->standIn();
        return images_.emplace(name, standIn).first->second;
    }
    SpriteImage image{upload(p.data.get(), p.width, p.height)};
    image.slicePixels = static_cast<float>(skin_.sliceOf(name));
    // A border of 24 pixels on a 96 by 48 image becomes (0.25, 0.5).
    image.slice = image.slicePixels / glm::vec2(static_cast<float>(p.width), static_cast<float>(p.height));
    return images_.emplace(name, image).first->second;
}

}  // namespace tb
