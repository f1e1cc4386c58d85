/*
 * Draws the 2D layer over the finished scene in one pass through a shared quad batch. Order alone
 * decides what covers what: first the texts and sprites that stand in the 3D world, projected to
 * the screen, then the UI objects, then a joystick if the scene has none of its own, and last the
 * ads. World objects are visited twice for this, once for each of the first two groups. Sprites
 * from both groups go through the same nine-piece drawing, and texts are left out everywhere when
 * the font did not load.
 */
#include "platform/render/ui_renderer.h"

#include "platform/render/occluders.h"
#include "platform/render/stick_placement.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/device/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/loading_bar.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/text_mesh.h"

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cmath>

namespace tb {

namespace {

enum class ButtonState { Normal, Hovered, Pressed, Disabled };

// The pointer counts as pressing whenever it is held inside the rectangle, wherever the hold
// began. A button that is not interactable ignores the pointer.
ButtonState buttonState(const Button& button, const PointerLook& pointer, const ScreenRect& rect) {
    if (!button.interactable) return ButtonState::Disabled;
    if (!rect.contains(pointer.position)) return ButtonState::Normal;
    return pointer.held ? ButtonState::Pressed : ButtonState::Hovered;
}

// Pressed: darker and a little smaller; disabled: grey and faded. (Hover
// lifts the colour towards white in the batch, since a white tint cannot
// get brighter.)
glm::vec4 buttonTint(ButtonState state, ScreenRect& rect, glm::vec4 color) {
    switch (state) {
        case ButtonState::Disabled:
            // The weights add up to 1, so white turns into a grey of 0.6 with its alpha also cut
            // to 0.6.
            return {glm::vec3(glm::dot(glm::vec3(color), glm::vec3(0.3f, 0.5f, 0.2f))) * 0.6f, color.a * 0.6f};
        case ButtonState::Pressed: {
            // Half sizes of 0.47 keep 94% of the rectangle around its centre: 200 by 100 becomes
            // 188 by 94. The caller's rectangle itself is changed, so a text on the same object is
            // laid out in the smaller one too.
            const glm::vec2 c = rect.center(), half = rect.size() * 0.47f;
            rect = {c - half, c + half};
            return {glm::vec3(color) * 0.75f, color.a};
        }
        default: return color;
    }
}

void drawLoadingBar(UiBatch& batch, const LoadingBar& bar, const ScreenRect& rect) {
    ScreenRect r = rect;
    if (r.size().y > 80.0f) {  // a whole-screen object: a bar low in the middle
        // Screen y runs downwards, so on a 720-high object the bar's centre sits at 576; the bar
        // is 640 by 28.
        const glm::vec2 c(rect.center().x, rect.min.y + rect.size().y * 0.8f);
        r = {c - glm::vec2(320, 14), c + glm::vec2(320, 14)};
    }
    // The dark backing reaches 3 pixels past the bar on each side and must be added before the
    // fill, which would otherwise be covered. At a progress of 0.5 the fill spans 320 of 640
    // pixels.
    batch.rect(r.min - 3.0f, r.max + 3.0f, {0.02f, 0.08f, 0.14f, 0.9f});
    batch.rect(r.min, {r.min.x + r.size().x * bar.progress(), r.max.y}, {0.25f, 0.8f, 0.95f, 1.0f});
}

}  // namespace

// Without a readable skin the UI still draws: sprites fall back to their
// files alone (no kept corners) and the font to the skin's usual one.
namespace {
Skin skinOrDefault(const std::string& dataDir, Log& log) {
    Result<Skin> skin = loadSkin(dataDir);
    if (skin) return std::move(skin.value());
    log.errorf("{}", skin.error());
    Skin fallback;
    fallback.font = "assets/fonts/DejaVuSans-Bold.ttf";
    return fallback;
}
}  // namespace

// Members are built in the order the class declares them, whatever this list says. The atlas and
// skin must come before the sprites and the font that use them, and fontProblem_ before font_,
// whose loading is handed its address.
UiRenderer::UiRenderer(const GlApi& gl, Log& log, const std::string& dataDir, const std::set<std::uint32_t>& characters)
    : gl_(gl),
      batch_(gl),
      atlas_(gl),
      skin_(skinOrDefault(dataDir, log)),
      sprites_(gl, atlas_, dataDir, skin_, log),
      font_(Font::load(atlas_, dataDir, skin_.font, &fontProblem_, characters)) {
    batch_.useWhite(atlas_.white().texture, atlas_.white().uvMin);
    if (!batch_.ok()) log.errorf("ui shader: {}", batch_.shader().error());
    if (!font_) log.errorf("the font {} is {}: texts are not drawn", skin_.font, fontProblem_);
}

void UiRenderer::drawObject(const GameObject& o, const PointerLook& pointer, const StickPlacement& stick) {
    const Image* image = o.getComponent<Image>();
    const LoadingBar* bar = o.getComponent<LoadingBar>();
    const Text* text = o.getComponent<Text>();
    image = image && image->enabled() ? image : nullptr;
    bar = bar && bar->enabled() ? bar : nullptr;
    text = text && text->enabled() && font_ ? text : nullptr;
    // Most objects of a play scene draw nothing here, and their rectangle
    // walks all their parents.
    if (!image && !bar && !text) return;
    // The stick's shift is applied before the button test below, so hovering is judged where the
    // object is drawn and not where the scene placed it.
    ScreenRect rect = screenRectOf(o);
    const glm::vec2 shift = stick.shiftOf(o);
    rect.min += shift;
    rect.max += shift;
    const Button* button = o.getComponent<Button>();
    if (image) {
        // The state has to be taken before the tint, since the tint may shrink the rectangle the
        // pointer is tested against.
        const ButtonState state = button ? buttonState(*button, pointer, rect) : ButtonState::Normal;
        const glm::vec4 color = buttonTint(state, rect, image->color);
        const SpriteRef& sprite = image->shown();
        const float lift = state == ButtonState::Hovered ? 0.25f : 0.0f;
        if (sprite.isSet())
            drawSprite(sprite.name, rect, color, lift);
        else
            batch_.quad(0, rect.min, rect.max, {0, 0}, {1, 1}, color, lift);
    }
    if (bar) drawLoadingBar(batch_, *bar, rect);
    if (text) {
        glm::vec4 color = text->color;
        // Only the alpha fades here, while the image of a disabled button also loses its colour.
        if (button && !button->interactable) color.a *= 0.6f;
        font_->drawInRect(batch_, text->text, text->fontSize, rect, color);
    }
}

// A sliced sprite keeps its border at one size however large it is drawn
// (nine pieces: fixed corners, stretched edges and middle); others stretch
// whole. A kept image pixel is drawn at kSlicePixelScale reference pixels.
void UiRenderer::drawSprite(const std::string& name, const ScreenRect& rect, glm::vec4 color, float lift) {
    constexpr float kSlicePixelScale = 0.7f;
    const SpriteImage& image = sprites_.image(name);
    const AtlasRegion& sprite = image.region;
    if (image.slicePixels <= 0.0f) {
        batch_.quad(sprite.texture, rect.min, rect.max, sprite.uvMin, sprite.uvMax, color, lift);
        return;
    }
    const glm::vec2 size = glm::abs(rect.size());
    // The corner is capped at half of either side so that opposite corners meet without crossing.
    // A 40-pixel border is normally drawn at 28, but in a rectangle 200 by 30 it shrinks to 15 and
    // the middle row has no height.
    const float corner = std::min({image.slicePixels * kSlicePixelScale, size.x * 0.5f, size.y * 0.5f});
    const float xs[4] = {rect.min.x, rect.min.x + corner, rect.max.x - corner, rect.max.x};
    const float ys[4] = {rect.min.y, rect.min.y + corner, rect.max.y - corner, rect.max.y};
    // The cuts in the image stay at the border's own fractions even when the drawn corner was
    // capped, so the corner art is scaled down, not cropped. With a slice of 0.25 they lie at 0,
    // 0.25, 0.75 and 1 of the sprite, and at() carries them into its atlas region.
    const float us[4] = {0.0f, image.slice.x, 1.0f - image.slice.x, 1.0f};
    const float vs[4] = {0.0f, image.slice.y, 1.0f - image.slice.y, 1.0f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            batch_.quad(sprite.texture, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, sprite.at({us[i], vs[j]}),
                        sprite.at({us[i + 1], vs[j + 1]}), color, lift);
}

// A point of the scene on the reference screen, with how many reference
// pixels one world unit there spans; false behind the camera.
bool projectToScreen(const SceneView& view, glm::vec2 screenSize, const glm::vec3& world, glm::vec2& screen,
                     float& pixelsPerUnit) {
    const glm::vec4 eye = view.view * glm::vec4(world, 1.0f);
    if (eye.z <= 0.05f) return false;  // left-handed: +z is in front
    const glm::vec4 clip = view.projection * eye;
    // The second point lies one unit up in view space, not in world space, so the measured scale
    // does not shrink when the camera looks up or down.
    const glm::vec4 clipUp = view.projection * (eye + glm::vec4(0, 1, 0, 0));
    // Clip coordinates run from -1 to 1 with y up, the screen from 0 with y down, hence the
    // flipped sign. On 1280 by 720 a point at (0.5, 0.5) after the division by w lands at (960,
    // 180).
    screen = {(clip.x / clip.w * 0.5f + 0.5f) * screenSize.x, (0.5f - clip.y / clip.w * 0.5f) * screenSize.y};
    // A gap of 0.2 between the two points gives 0.1 * 720 = 72 pixels per unit.
    pixelsPerUnit = (clipUp.y / clipUp.w - clip.y / clip.w) * 0.5f * screenSize.y;
    return true;
}

void UiRenderer::drawInScene(const GameObject& o, const SceneView& view, glm::vec2 screen, const Occluders* hiders) {
    const TextMesh* text = o.getComponent<TextMesh>();
    const SpriteRenderer* sprite = o.getComponent<SpriteRenderer>();
    const bool showText = text && text->enabled() && !text->text.empty() && font_;
    const bool showSprite = sprite && sprite->visible();
    if (!showText && !showSprite) return;
    const glm::vec3 where = o.position();  // a walk up the parents: once
    // Only the object's one position is tested, so a label is shown or hidden whole. Without
    // hiders nothing is hidden.
    if (hiders && hiders->hide(view.eye, where)) return;
    glm::vec2 at;
    float ppu = 0;
    // Objects so far away that a world unit covers half a pixel or less are dropped.
    if (!projectToScreen(view, screen, where, at, ppu) || ppu <= 0.5f) return;
    const glm::vec3 scale = o.lossyScale();
    if (showSprite) {
        // A sprite is one world unit wide before scaling, so a scale of 2 at 72 pixels per unit
        // gives 144 pixels. It faces the screen upright, as the object's rotation is not used.
        const glm::vec2 half = glm::vec2(std::abs(scale.x), std::abs(scale.y)) * 0.5f * ppu;
        drawSprite(sprite->sprite.name, {at - half, at + half}, sprite->color, 0.0f);
    }
    if (showText) {
        const float size = text->characterSize * std::abs(scale.y) * ppu;
        // The box is estimated from the length of the text, without measuring glyphs: size 20 and
        // length 5 give half extents of 80 by 20.
        const glm::vec2 half(size * 0.6f * static_cast<float>(text->text.size()) + size, size);
        font_->drawInRect(batch_, text->text, size, {at - half, at + half}, text->color);
    }
}

// The ad layer's own layout: its card and banner, as panels and texts.
void UiRenderer::drawAds(const std::vector<sdk::AdOverlayItem>& ads) {
    // Items are drawn in list order, so a panel has to precede the texts that lie on it.
    for (const sdk::AdOverlayItem& item : ads) {
        const ScreenRect rect{{item.x0, item.y0}, {item.x1, item.y1}};
        if (item.kind == sdk::AdOverlayItem::Kind::Panel)
            batch_.rect(rect.min, rect.max, item.color);
        else if (font_)
            font_->drawInRect(batch_, item.text, item.fontSize, rect, item.color);
    }
}

void UiRenderer::draw(const World& world, const SceneView& view, glm::vec2 screen, const PointerLook& pointer,
                      const StickLook& stick, const std::vector<sdk::AdOverlayItem>& ads, const Occluders* hiders) {
    if (!batch_.ok()) return;
    batch_.setScreenSize(screen);
    // The layer has no depth of its own. The depth test is still off when this returns, so whoever
    // draws 3D next must enable it.
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    world.forEachObject([&](GameObject& o) {
        if (o.activeInHierarchy()) drawInScene(o, view, screen, hiders);
    });
    // Built once per frame because it may search the whole world for the joystick, then asked for
    // each object's shift.
    const StickPlacement stickPlace(world, stick);
    world.forEachObject([&](GameObject& o) {
        if (o.activeInHierarchy()) drawObject(o, pointer, stickPlace);
    });
    if (stick.active && !stickPlace.sceneDrawsStick()) {
        // The knob's radius is 0.45 of the ring's: a radius of 100 gives a ring 200 wide and a
        // knob 90 wide.
        const glm::vec2 r(stick.radius), k(stick.radius * 0.45f);
        drawSprite("joystick_base_ring", {stick.base - r, stick.base + r}, {1, 1, 1, 0.35f}, 0.0f);
        drawSprite("joystick_knob", {stick.knob - k, stick.knob + k}, {1, 1, 1, 0.75f}, 0.0f);
    }
    drawAds(ads);
    // The quads still waiting in the batch need blending, so they must be flushed before it is
    // turned off.
    batch_.flush();
    gl_.Disable(GL_BLEND);
}

}  // namespace tb
