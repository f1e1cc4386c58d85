// A sprite a scene names is checked when the scene loads: a missing or
// unreadable file is one warning naming the sprite, its file and the object,
// and the scene loads anyway (the renderer draws a stand-in). Every sprite
// the game's own scenes and skin name is there.
#include "platform/ui/image.h"
#include "platform/ui/skin.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace tb {
namespace {

// Good names a sprite whose file exists and acts as the control; the %s in Broken is the slot that
// sceneNaming fills.
const char* kScene = R"toml(
[[object]]
name = "Canvas"
[[object]]
parent = "Canvas"
name = "Good"
components = [{ type = "Image", sprite = "button_play" }]
[[object]]
parent = "Canvas"
name = "Broken"
components = [{ type = "Image", sprite = "%s" }]
)toml";

std::string sceneNaming(const std::string& sprite) {
    std::string text = kScene;
    // A plain replacement of two characters, not printf formatting. The marker has to be in the
    // text: without it find gives npos and replace throws.
    text.replace(text.find("%s"), 2, sprite);
    return text;
}

std::vector<std::string> linesAbout(const test::TestEngine& t, const std::string& word) {
    std::vector<std::string> lines;
    for (const std::string& line : t.logLines())
        if (line.find(word) != std::string::npos) lines.push_back(line);
    return lines;
}

TEST(SceneAssets, AMissingSpriteIsOneLineAndTheSceneStillLoads) {
    test::TestEngine t;
    t.loadText(sceneNaming("no_such_sprite"));
    EXPECT_EQ(t.at("Canvas/Broken").name(), "Broken");
    // Searching for the general word and not for the bad name means that a warning about Good
    // would add a second line and fail the count.
    const std::vector<std::string> lines = linesAbout(t, "sprite");
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(t.logLines());
    for (const char* part :
         {"Image.sprite of Canvas/Broken", "\"no_such_sprite\"", "assets/ui/no_such_sprite.png is missing", "stand-in"})
        EXPECT_NE(lines[0].find(part), std::string::npos) << part << " in " << lines[0];
}

TEST(SceneAssets, AnUnreadablePngIsNamedAsSuch) {
    const std::filesystem::path data = std::filesystem::path(::testing::TempDir()) / "scene_assets_broken";
    std::filesystem::create_directories(data / "assets/ui");
    // Good's sprite has to exist in this data folder too, or it would add a warning of its own.
    // The folder name is fixed, so a copy from an earlier run may still be there, hence the
    // overwrite.
    std::filesystem::copy_file(std::string(TIDEBITE_SOURCE_DATA_DIR) + "/assets/ui/button_play.png",
                               data / "assets/ui/button_play.png", std::filesystem::copy_options::overwrite_existing);
    // The file starts with the first four bytes of the PNG signature but holds no image. The
    // temporary stream closes at the end of the statement, so the bytes are written out before the
    // engine is built.
    std::ofstream(data / "assets/ui/torn.png") << "\x89PNG not really";
    test::EngineFixtureOptions options;
    options.dataDir = data.string();
    test::TestEngine t(options);
    t.loadText(sceneNaming("torn"));
    const std::vector<std::string> lines = linesAbout(t, "sprite");
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(t.logLines());
    EXPECT_NE(lines[0].find("assets/ui/torn.png is not a readable PNG"), std::string::npos) << lines[0];
}

TEST(SceneAssets, EverySpriteTheGameNamesIsThere) {
    const std::string data = TIDEBITE_SOURCE_DATA_DIR;
    const Result<Skin> skin = loadSkin(data);
    ASSERT_TRUE(skin) << skin.error();
    // An empty string from spriteProblem means that the sprite's file passed, so a failure prints
    // the problem itself.
    for (const auto& [name, sprite] : skin.value().sprites) EXPECT_EQ(spriteProblem(data, name), "") << name;
    for (const auto& entry : std::filesystem::directory_iterator(data + "/scenes")) {
        if (entry.path().extension() != ".toml") continue;
        // A new engine for each scene keeps the logs apart, so a line found below belongs to the
        // scene just loaded.
        test::TestEngine t;
        t.loadScene(entry.path().stem().string());
        EXPECT_TRUE(linesAbout(t, "stand-in").empty()) << ::testing::PrintToString(linesAbout(t, "stand-in"));
        // A sprite with a file but no row would stretch its corners.
        t.world().forEachObject([&](GameObject& o) {
            const Image* image = o.getComponent<Image>();
            // Images without a sprite name have no row to look up.
            if (!image || !image->sprite.isSet()) return;
            EXPECT_TRUE(skin.value().sprites.count(image->sprite.name)) << o.path() << ": " << image->sprite.name;
        });
    }
}

}  // namespace
}  // namespace tb
