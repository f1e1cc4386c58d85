#pragma once
// The UI's sprites, read from their PNGs (assets/ui/<name>.png, see
// platform/ui/skin.h) on first use and packed into the UI atlas; a sprite
// larger than a cell, or one past a full atlas, gets a texture of its own.
// A sprite whose file is missing or broken is drawn as the skin's stand-in
// (or, without that, a magenta square) after one error naming the file.
#include "platform/render/gl_api.h"
#include "platform/render/ui_atlas.h"
#include "platform/ui/skin.h"

#include <glm/vec2.hpp>

#include <map>
#include <string>
#include <vector>

namespace tb {

class Log;

struct SpriteImage {
    AtlasRegion region;
    glm::vec2 slice{0.0f};     // the kept border as a fraction of the image's width and height (0: stretched whole)
    float slicePixels = 0.0f;  // the same border in image pixels
};

class Sprites {
public:
    Sprites(const GlApi& gl, UiAtlas& atlas, std::string dataDir, const Skin& skin, Log& log)
        : gl_(gl), atlas_(atlas), dataDir_(std::move(dataDir)), skin_(skin), log_(log) {}
    ~Sprites();
    Sprites(const Sprites&) = delete;
    Sprites& operator=(const Sprites&) = delete;

    const SpriteImage& image(const std::string& name);

private:
    AtlasRegion upload(const std::uint8_t* rgba, int width, int height);
    const SpriteImage& standIn();

    const GlApi& gl_;
    UiAtlas& atlas_;
    std::string dataDir_;
    const Skin& skin_;
    Log& log_;
    std::map<std::string, SpriteImage, std::less<>> images_;
    std::vector<GLuint> ownTextures_;
};

}  // namespace tb
