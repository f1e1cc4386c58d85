#pragma once
// One frame on screen: the water scene, then the UI over it, both inside the
// game area of the window (letterbox.h); and a read-back of the frame for
// screenshots.
#include "platform/render/gl_api.h"
#include "platform/ui/letterbox.h"
#include "platform/render/pass_clock.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/scene_target.h"
#include "platform/render/ui_renderer.h"

#include <cstdint>
#include <set>
#include <vector>

namespace tb {

class Renderer {
public:
    // `dataDir` holds the UI's assets (ui_renderer.h); `models` the scenes' model files.
    // `characters`: what the font bakes beside Latin-1 (ui_renderer.h).
    Renderer(const GlApi& gl, Log& log, const std::string& dataDir, ModelLibrary& models,
             const std::set<std::uint32_t>& characters = {});
    bool ok() const { return scene_.ok() && ui_.ok(); }

    void drawFrame(const World& world, float time, glm::ivec2 drawable, const PointerLook& pointer,
                   const StickLook& stick, const std::vector<sdk::AdOverlayItem>& ads = {},
                   PassClock* passes = nullptr);
    // How the half-size scene reaches the window: a blit (the default) or the
    // stretch quad; the benchmark compares the two.
    void preferSceneBlit(bool prefer) { target_.preferBlit(prefer); }
    // The frame just drawn (before it is presented), RGBA rows top first.
    std::vector<std::uint8_t> readPixels(glm::ivec2 drawable) const;

private:
    const GlApi& gl_;
    SceneRenderer scene_;
    UiRenderer ui_;
    SceneTarget target_;
    float sceneScale_;
};

// Writes RGBA rows (top first) as a PNG; false when the file cannot be written.
bool writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, glm::ivec2 size);

}  // namespace tb
