/*
 * Draws one whole frame and can read it back for a PNG. The scene goes first, either straight into
 * the window's game area or, at a scale below 1, into a smaller offscreen target that is then
 * stretched over that area. The UI follows at full window size, using the same camera view and the
 * boxes the scene pass gathered, so the scene has to be drawn before it.
 */
#include "platform/render/renderer.h"

#include <stb/stb_image_write.h>

#include <glm/common.hpp>

#include <cstring>

namespace tb {

// The scale is settled once, from the GL; below 1 it sends each frame through the offscreen
// target.
Renderer::Renderer(const GlApi& gl, Log& log, const std::string& dataDir, ModelLibrary& models,
                   const std::set<std::uint32_t>& characters)
    : gl_(gl),
      scene_(gl, log, models),
      ui_(gl, log, dataDir, characters),
      target_(gl),
      sceneScale_(sceneScaleFor(gl)) {}

void Renderer::drawFrame(const World& world, float time, glm::ivec2 drawable, const PointerLook& pointer,
                         const StickLook& stick, const std::vector<sdk::AdOverlayItem>& ads, PassClock* passes) {
    gl_.Viewport(0, 0, drawable.x, drawable.y);
    gl_.ClearColor(0, 0, 0, 1);
    const Letterbox box = letterboxFor(glm::vec2(drawable));
    const bool reduced = sceneScale_ < 1.0f;
    // The stretched scene covers the game area opaquely, so the window needs
    // clearing only for its bars (a software GL pays for every cleared pixel).
    const bool barsShow =
        box.size.x + 0.5f < static_cast<float>(drawable.x) || box.size.y + 0.5f < static_cast<float>(drawable.y);
    // glClear ignores the viewport, so this reaches the bars too. A gap of half a pixel or less
    // does not count as a bar.
    if (!reduced || barsShow) gl_.Clear(reduced ? GL_COLOR_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // GL counts rows from the bottom.
    // NOLINTBEGIN(bugprone-incorrect-roundings): places and sizes in the window are never negative, and this is
    // how the viewport has always been rounded
    const glm::ivec2 origin(static_cast<int>(box.origin.x + 0.5f),
                            static_cast<int>(static_cast<float>(drawable.y) - box.origin.y - box.size.y + 0.5f));
    // Adding a half before the cast rounds to the nearest pixel: 799.6 becomes 800.
    const glm::ivec2 size(static_cast<int>(box.size.x + 0.5f), static_cast<int>(box.size.y + 0.5f));
    // NOLINTEND(bugprone-incorrect-roundings)
    const glm::ivec2 reducedSize = glm::max(glm::ivec2(glm::vec2(size) * sceneScale_), glm::ivec2(1));
    // The scaled size is cut to whole pixels, at least one: 801 wide at 0.5 gives 400. A failed
    // bind falls through to direct drawing.
    if (reduced && target_.bind(reducedSize)) {
        markPass(passes, "clear");
        // The aspect comes from the unrounded box, not from the reduced size, so the UI's view
        // below matches it.
        scene_.draw(world, time, box.size.x / box.size.y, passes);
        target_.unbind();
        target_.present(origin, size);
        markPass(passes, "stretch");
    } else {
        // The clear above left the depth out in this case, and the scene tests against it.
        if (reduced) gl_.Clear(GL_DEPTH_BUFFER_BIT);  // the offscreen buffer was refused
        gl_.Viewport(origin.x, origin.y, size.x, size.y);
        scene_.draw(world, time, box.size.x / box.size.y);
    }
    gl_.Viewport(origin.x, origin.y, size.x, size.y);
    const SceneView view = mainCameraView(world, box.size.x / box.size.y, waterLevelOf(world));
    ui_.draw(world, view, box.screen.size, pointer, stick, ads, &scene_.occluders());
    // After direct drawing this is the frame's first mark, so it then counts the clear and the
    // scene as well.
    markPass(passes, "ui");
}

std::vector<std::uint8_t> Renderer::readPixels(glm::ivec2 size) const {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x * size.y * 4));
    // With an alignment of 8, rows of odd width would be padded; 1 keeps them tight.
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const auto row = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from the outside in: of 5 rows, 0 and 4 then 1 and 3 change places, and 2 stays.
    for (int r = 0; r < size.y / 2; ++r) {
        std::uint8_t* top = &pixels[static_cast<std::size_t>(r) * row];
        std::uint8_t* bottom = &pixels[static_cast<std::size_t>(size.y - 1 - r) * row];
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    // Blending leaves its own values in the alpha, so it is forced opaque.
    for (std::size_t k = 3; k < pixels.size(); k += 4) pixels[k] = 255;
    return pixels;
}

bool writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, glm::ivec2 size) {
    return stbi_write_png(path.c_str(), size.x, size.y, 4, rgba.data(), size.x * 4) != 0;
}

}  // namespace tb
