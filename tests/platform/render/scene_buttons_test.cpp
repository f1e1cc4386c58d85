// Every button of the game's scenes tells the player what it is: a label (a
// Text on it or under it) or a sprite the skin paints a symbol on. A button
// with neither is drawn as a blank tile.
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/skin.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tb {
namespace {

bool hasLabel(const GameObject& o) {
    if (o.getComponent<Text>()) return true;
    for (int i = 0; i < o.childCount(); ++i)
        if (hasLabel(o.child(i))) return true;
    return false;
}

bool drawsSymbol(const Skin& skin, const std::string& sprite) {
    const auto it = skin.sprites.find(sprite);
    if (it == skin.sprites.end()) return false;
    return !it->second.icon.empty() || it->second.look == "lock" || it->second.look == "star";
}

TEST(SceneButtons, EveryButtonShowsALabelOrASymbol) {
    const std::string data = TIDEBITE_SOURCE_DATA_DIR;
    const Result<Skin> skin = loadSkin(data);
    ASSERT_TRUE(skin) << skin.error();
    int scenes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data + "/scenes")) {
        if (entry.path().extension() != ".toml") continue;
        const std::string scene = entry.path().stem().string();
        test::EngineFixtureOptions options;
        options.dataDir = data;
        test::TestEngine engine(options);
        ASSERT_TRUE(engine->scenes().loadNow(scene)) << scene;
        ++scenes;
        engine.world().forEachObject([&](GameObject& o) {
            const Image* image = o.getComponent<Image>();
            if (!o.getComponent<Button>() || !image || hasLabel(o)) return;
            const std::string& sprite = image->shown().name;
            EXPECT_TRUE(drawsSymbol(skin.value(), sprite))
                << scene << ": " << o.path() << " shows \"" << sprite << "\", blank";
        });
    }
    EXPECT_GE(scenes, 6);
}

}  // namespace
}  // namespace tb
