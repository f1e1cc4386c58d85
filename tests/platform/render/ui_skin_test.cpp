// The skin over every scene: each text fits its element with room to spare
// at every screen shape the game lays out for, reads on a phone held
// sideways, and light text sits only on colours dark enough for it.
#include "platform/render/font.h"
#include "platform/ui/letterbox.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/skin.h"
#include "platform/ui/string_tables.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <glm/common.hpp>

#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>

namespace tb {
namespace {

const std::string kData = TIDEBITE_SOURCE_DATA_DIR;

std::vector<std::string> sceneNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kData + "/scenes"))
        if (entry.path().extension() == ".toml") names.push_back(entry.path().stem().string());
    return names;
}

// Calls `visit` on every object of every scene, loaded into one engine per
// scene, its texts in `language` at `textScale`.
void forEachSceneObject(const std::function<void(const std::string&, test::TestEngine&, GameObject&)>& visit,
                        const std::string& language = "en", float textScale = 1.0f) {
    for (const std::string& scene : sceneNames()) {
        test::EngineFixtureOptions options;
        options.dataDir = kData;
        test::TestEngine engine(options);
        engine->ui().setLanguage(language);
        engine->ui().setTextScale(textScale);
        ASSERT_TRUE(engine->scenes().loadNow(scene)) << scene;
        engine.world().forEachObject([&](GameObject& o) { visit(scene, engine, o); });
    }
}

// Room a text keeps inside its element: a quarter of its size at each side.
std::string overflow(const Font& font, const Text& text, const ScreenRect& rect) {
    if (text.text.empty()) return {};
    const float margin = text.fontSize * 0.25f;
    const float width = rect.size().x - 2.0f * margin;
    const std::vector<std::string> lines = font.wrap(text.text, text.fontSize, width);
    float widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, font.lineWidth(l, text.fontSize));
    const float tall = font.lineHeight(text.fontSize) * static_cast<float>(lines.size());
    if (widest <= width && tall <= rect.size().y) return {};
    std::ostringstream why;
    why << "needs " << widest + 2.0f * margin << "x" << tall << ", has " << rect.size().x << "x" << rect.size().y;
    return why.str();
}

StringTables gameTexts() {
    std::vector<std::string> problems;
    StringTables texts = StringTables::load(kData, problems);
    for (const std::string& p : problems) ADD_FAILURE() << p;
    return texts;
}

// Large text: where an element has no room for its text at 1.25 times, the
// renderer wraps it and then shrinks it to fit (never cuts it); it must still
// come out no smaller than the normal size.
std::string shrunkBelowNormal(const Font& font, const Text& text, const ScreenRect& rect, float textScale) {
    if (text.text.empty()) return {};
    const float fit = font.fitSize(text.text, text.fontSize, rect.size()) / text.fontSize;
    if (fit * textScale >= 0.999f) return {};
    std::ostringstream why;
    why << "drawn at " << fit * textScale << " of the normal size";
    return why.str();
}

// Every language at both text sizes (the large one is 1.25 times the scene's):
// at the normal size each text fits with room to spare, at the large one it
// is never drawn smaller than at the normal one.
TEST(UiSkin, EveryTextFitsItsElementAtEveryScreenShapeInEveryLanguageAndSize) {
    const StringTables texts = gameTexts();
    const std::unique_ptr<Font> font = Font::measure(kData, loadSkin(kData).value().font, nullptr, texts.codepoints());
    ASSERT_TRUE(font);
    // 4:3 tablets, 16:9, a phone held sideways (844x390) and the widest.
    const float aspects[] = {kTallestAspect, 16.0f / 9.0f, 844.0f / 390.0f, kWidestAspect};
    for (const StringTables::Language& language : texts.languages()) {
        for (float textScale : {1.0f, kLargeTextScale}) {
            forEachSceneObject(
                [&](const std::string& scene, test::TestEngine& engine, GameObject& o) {
                    const Text* text = o.getComponent<Text>();
                    if (!text) return;
                    for (float aspect : aspects) {
                        engine.engine().ui().setReferenceScreen(referenceScreenFor(aspect));
                        const std::string why = textScale == 1.0f
                                                    ? overflow(*font, *text, screenRectOf(o))
                                                    : shrunkBelowNormal(*font, *text, screenRectOf(o), textScale);
                        EXPECT_TRUE(why.empty())
                            << language.code << " x" << textScale << " " << scene << ": " << o.path() << " \""
                            << text->text << "\" at aspect " << aspect << ": " << why;
                    }
                },
                language.code, textScale);
        }
    }
}

// Each letter of each language is in the font file and baked, so none draws
// as a stand-in; a language added later brings its letters along.
TEST(UiSkin, TheFontDrawsEveryLetterOfEveryLanguage) {
    const StringTables texts = gameTexts();
    const std::unique_ptr<Font> font = Font::measure(kData, loadSkin(kData).value().font, nullptr, texts.codepoints());
    ASSERT_TRUE(font);
    for (std::uint32_t cp : texts.codepoints()) {
        if (cp < 32) continue;
        EXPECT_TRUE(font->covers(cp)) << "U+" << std::hex << cp;
    }
    // Beyond Latin-1, only what the tables ask for is baked.
    const std::unique_ptr<Font> latin1 = Font::measure(kData, loadSkin(kData).value().font);
    EXPECT_TRUE(latin1->covers(0xE9));
    EXPECT_FALSE(latin1->covers(0x153));
    const std::unique_ptr<Font> more = Font::measure(kData, loadSkin(kData).value().font, nullptr, {0x153, 0x20AC});
    EXPECT_TRUE(more->covers(0x153));
    EXPECT_TRUE(more->covers(0x20AC));
}

// A phone held sideways shows the 720-pixel-high screen in 390 CSS pixels.
TEST(UiSkin, EveryTextIsAtLeastElevenCssPixelsOnAPhone) {
    constexpr float kPhoneScale = 390.0f / 720.0f;
    forEachSceneObject([&](const std::string& scene, test::TestEngine&, GameObject& o) {
        if (const Text* text = o.getComponent<Text>()) {
            EXPECT_GE(text->fontSize * kPhoneScale, 11.0f) << scene << ": " << o.path() << " \"" << text->text << "\"";
        }
    });
}

float channel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float luminance(glm::vec3 c) { return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b); }
float contrast(glm::vec3 a, glm::vec3 b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The image drawn under the middle of `o`: its own, or the nearest of its
// ancestors' and their earlier siblings' that covers that point.
const GameObject* backgroundOf(const GameObject& o) {
    const glm::vec2 middle = screenRectOf(o).center();
    for (const GameObject* at = &o; at; at = at->parent()) {
        if (at->getComponent<Image>() && screenRectOf(*at).contains(middle)) return at;
        const GameObject* parent = at->parent();
        if (!parent) break;
        for (int i = parent->childCount() - 1; i >= 0; --i) {
            const GameObject& sibling = parent->child(i);
            if (&sibling == at) {
                for (int k = i - 1; k >= 0; --k) {
                    const GameObject& earlier = parent->child(k);
                    if (earlier.activeSelf() && earlier.getComponent<Image>() && screenRectOf(earlier).contains(middle))
                        return &earlier;
                }
                break;
            }
        }
    }
    return nullptr;
}

TEST(UiSkin, LightTextHasContrastAgainstItsElement) {
    const Result<Skin> skin = loadSkin(kData);
    ASSERT_TRUE(skin) << skin.error();
    forEachSceneObject([&](const std::string& scene, test::TestEngine&, GameObject& o) {
        const Text* text = o.getComponent<Text>();
        if (!text || text->text.empty() || luminance(glm::vec3(text->color)) < 0.4f) return;
        const GameObject* under = backgroundOf(o);
        if (!under) return;  // over the 3D scene
        const Image& image = *under->getComponent<Image>();
        const std::string& sprite = image.shown().name;
        const glm::vec3* fill = sprite.empty() ? nullptr : skin.value().fillOf(sprite);
        const glm::vec3 base = fill ? *fill : glm::vec3(1.0f);
        const glm::vec3 colour = base * glm::vec3(image.color);
        EXPECT_GE(contrast(glm::vec3(text->color), colour), 4.5f)
            << scene << ": " << o.path() << " \"" << text->text << "\" on " << under->path() << " (\"" << sprite
            << "\")";
    });
}

// Scripts swap some sprites at run time (a level's button takes its place's),
// where the scene check above cannot see them: every labelled button of the
// skin keeps the light text readable.
TEST(UiSkin, EveryButtonSpriteKeepsLightTextReadable) {
    const Result<Skin> skin = loadSkin(kData);
    ASSERT_TRUE(skin) << skin.error();
    int buttons = 0;
    for (const auto& [name, sprite] : skin.value().sprites) {
        if (name.rfind("button_", 0) != 0) continue;
        const glm::vec3* fill = skin.value().fillOf(name);
        ASSERT_NE(fill, nullptr) << name;
        EXPECT_GE(contrast(skin.value().palette.at("light"), *fill), 4.5f) << name;
        ++buttons;
    }
    EXPECT_GT(buttons, 4);
}

// The fault the contrast check is for: white on the old khaki "Play".
TEST(UiSkin, ContrastSeparatesReadableFromUnreadable) {
    EXPECT_NEAR(contrast(glm::vec3(1.0f), glm::vec3(0.0f)), 21.0f, 0.01f);
    EXPECT_LT(contrast(glm::vec3(1.0f), glm::vec3(0.62f, 0.58f, 0.36f)), 4.5f);
}

}  // namespace
}  // namespace tb
