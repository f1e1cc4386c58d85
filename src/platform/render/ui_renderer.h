#pragma once
// The 2D layer: the scene's standing texts and sprites, turned to face the
// camera, then every active object's Image, Text and LoadingBar in tree
// order (a later sibling over an earlier one, children over parents), laid
// out by screenRectOf; buttons show hover, pressed and non-interactable
// looks; the on-screen joystick on top.
#include "platform/ads/ad_overlay.h"
#include "platform/render/font.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sprites.h"
#include "platform/render/ui_batch.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace tb {

class Occluders;
class StickPlacement;

class Log;
class World;

struct PointerLook {
    glm::vec2 position{-1.0f};
    bool held = false;
};

struct StickLook {
    bool active = false;
    glm::vec2 base{0.0f};
    glm::vec2 knob{0.0f};
    float radius = 0.0f;
};

class UiRenderer {
public:
    // `dataDir` holds assets/ (the skin, the sprites' PNGs, the font).
    // `characters`: what the font bakes beside Latin-1 (the string tables' letters).
    UiRenderer(const GlApi& gl, Log& log, const std::string& dataDir, const std::set<std::uint32_t>& characters);
    bool ok() const { return batch_.ok(); }
    bool hasFont() const { return font_ != nullptr; }
    // `view`: where the scene's 3D texts and sprites (TextMesh,
    // SpriteRenderer) stand on screen; they are drawn under the UI.
    // `screen`: the reference screen's size (what the viewport shows).
    // `hiders`: the scene's solid boxes; a 3D text or sprite behind one is
    // left out.
    void draw(const World& world, const SceneView& view, glm::vec2 screen, const PointerLook& pointer,
              const StickLook& stick, const std::vector<sdk::AdOverlayItem>& ads = {},
              const Occluders* hiders = nullptr);

private:
    // `stick` moves the scene's joystick look to where the stick is held.
    void drawObject(const GameObject& object, const PointerLook& pointer, const StickPlacement& stick);
    void drawInScene(const GameObject& object, const SceneView& view, glm::vec2 screen, const Occluders* hiders);
    void drawSprite(const std::string& name, const ScreenRect& rect, glm::vec4 color, float lift);
    void drawAds(const std::vector<sdk::AdOverlayItem>& ads);

    const GlApi& gl_;
    UiBatch batch_;
    UiAtlas atlas_;
    Skin skin_;
    Sprites sprites_;
    std::string fontProblem_;  // why font_ is empty; before it, as its load writes here
    std::unique_ptr<Font> font_;
};

}  // namespace tb
