// The places of the sea: the table's levels, the play scene dressed as the
// place of the level it plays (look, props, music, water, weather), props
// that stand clear of the swim area, and a storm's lightning.
#include "level/Place.h"
#include "level/PlaceDresser.h"
#include "platform/audio/audio_source.h"
#include "platform/model/model_library.h"
#include "platform/ui/image.h"
#include "platform/ui/mesh_renderer.h"
#include "platform/ui/text.h"
#include "platform/view/scene_look.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace tb {
namespace {

using game::Place;
using game::PlaceDresser;

// The play scene with level `level` stored.
void loadLevel(test::TestEngine& t, int level) {
    t->prefs().setInt("LevelCondition", level);
    t.loadScene("Level1");
    t.frames(2);
}

TEST(Places, TheTableGivesEachLevelItsPlace) {
    test::TestEngine t;
    t.loadScene("Level1");
    const GameObject& table = t.at("Places");
    const struct {
        int level;
        const char* place;
    } cases[] = {
        {1, "Morning Beach"}, {5, "Morning Beach"}, {6, "Reef"},   {10, "Reef"}, {11, "Harbour"}, {15, "Harbour"},
        {16, "Storm"},        {20, "Storm"},        {37, "Storm"}, {0, "Storm"}, {-3, "Storm"},
    };
    for (const auto& c : cases) {
        const int i = game::placeIndexOf(table, c.level);
        ASSERT_GE(i, 0) << c.level;
        EXPECT_EQ(table.child(i).name(), c.place) << "level " << c.level;
        const Place* place = game::placeOf(table, c.level);
        ASSERT_NE(place, nullptr);
        EXPECT_FALSE(place->title.empty() || place->wonLine.empty() || place->lostLine.empty()) << c.place;
        EXPECT_NE(table.child(i).getComponent<SceneLook>(), nullptr) << c.place;
    }
}

struct Dressed {
    int level;
    const char* props;
    const char* music;
    const char* water;
    bool rain;
};

TEST(Places, ThePlayScenePutsOnThePlaceOfItsLevel) {
    const Dressed cases[] = {
        {1, "Beach", "music_play", "water_above", false},         {7, "Reef", "music_reef", "water_above", false},
        {13, "Harbour", "music_harbour", "water_harbour", false}, {16, "Storm", "music_storm", "water_storm", true},
        {0, "Storm", "music_storm", "water_storm", true},
    };
    for (const Dressed& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        test::TestEngine t;
        loadLevel(t, c.level);
        const GameObject& props = t.at("Place Props");
        for (int i = 0; i < props.childCount(); ++i)
            EXPECT_EQ(props.child(i).activeSelf(), props.child(i).name() == c.props) << props.child(i).name();
        const int place = t.at("Place Dresser").getComponent<PlaceDresser>()->placeIndex();
        const SceneLook& want = *t.at("Places").child(place).getComponent<SceneLook>();
        const SceneLook& shown = *t.at("Water").getComponent<SceneLook>();
        EXPECT_EQ(shown.horizon, want.horizon);
        EXPECT_EQ(shown.deepWater, want.deepWater);
        EXPECT_EQ(shown.waveHeight, want.waveHeight);
        const AudioSource& music = *t.at("Play Music").getComponent<AudioSource>();
        EXPECT_EQ(music.clip.name, c.music);
        EXPECT_TRUE(music.looping());
        const AudioSource& water = *t.at("Water Sound/Above").getComponent<AudioSource>();
        EXPECT_EQ(water.clip.name, c.water);
        EXPECT_TRUE(water.looping());
        EXPECT_EQ(t.at("Camera Rig/Camera 1/Rain").activeSelf(), c.rain);
    }
}

// Lightning flashes in the storm, with thunder after it, and never on the
// beach; the flash always settles back to none.
TEST(Places, OnlyTheStormFlashesAndThunders) {
    for (const int level : {3, 18}) {
        SCOPED_TRACE("level " + std::to_string(level));
        test::TestEngine t;
        loadLevel(t, level);
        const SceneLook& look = *t.at("Water").getComponent<SceneLook>();
        const AudioSource& voice = *t.at("Place Dresser").getComponent<AudioSource>();
        float brightest = 0.0f;
        for (int frame = 0; frame < 60 * 30; ++frame) {
            t.frames(1);
            brightest = std::max(brightest, look.flash);
        }
        EXPECT_EQ(brightest > 0.5f, level == 18);
        EXPECT_EQ(voice.playCount() > 0, level == 18);
        EXPECT_LE(brightest, 1.0f);
        t.seconds(1.0f);
        EXPECT_TRUE(look.flash == 0.0f || level == 18);
    }
}

// Every prop model's every vertex stands outside the swim area, so neither
// a swimmer's circuit nor the predator comes near one.
TEST(Places, PropsStandOutsideTheSwimArea) {
    test::TestEngine t;
    t.loadScene("Level1");
    const GameObject& area = t.at("Boundary");
    const glm::vec3 reach = glm::vec3(65.0f, 0.0f, 65.0f);
    EXPECT_EQ(area.position().x, 0.0f);
    int models = 0;
    const GameObject& props = t.at("Place Props");
    for (int i = 0; i < props.childCount(); ++i) {
        const GameObject& place = props.child(i);
        for (int k = 0; k < place.childCount(); ++k) {
            const MeshRenderer* mr = place.child(k).getComponent<MeshRenderer>();
            if (!mr) continue;
            EXPECT_EQ(place.child(k).position(), glm::vec3(0.0f)) << mr->mesh;
            const ModelData* model = t->models().find(mr->mesh);
            ASSERT_NE(model, nullptr) << mr->mesh;
            ++models;
            for (const SkinVertex& v : model->vertices)
                ASSERT_TRUE(std::abs(v.position.x) >= reach.x || std::abs(v.position.z) >= reach.z)
                    << mr->mesh << " has a vertex at " << v.position.x << ", " << v.position.z;
        }
    }
    EXPECT_GE(models, 4);
}

// The result card speaks for the level just played: a win at the last level
// of a place keeps that place's line, though the win has already raised the
// stored level into the next place.
TEST(Places, TheResultCardSaysTheLineOfThePlacePlayed) {
    const struct {
        int level, outcome;
        const char* place;
    } cases[] = {{3, 1, "Morning Beach"}, {15, 1, "Harbour"}, {12, 2, "Harbour"}, {21, 2, "Storm"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", outcome " + std::to_string(c.outcome));
        test::TestEngine t;
        t->prefs().setInt("LevelCondition", c.level);
        t->prefs().setInt("Condition", c.outcome);
        t.loadScene("GameOver");
        t.frames(2);
        const Place& place = *t.at(std::string("Places/") + c.place).getComponent<Place>();
        const char* card = c.outcome == 1 ? "Result/Panels/Win Panel/Message" : "Result/Panels/Lose Panel/Message";
        EXPECT_EQ(t.at(card).getComponent<Text>()->text, c.outcome == 1 ? place.wonLine : place.lostLine);
        EXPECT_EQ(t.at("Result").getComponent<Image>()->color, place.backdropColor);
    }
}

// The level panel's buttons and the board's blocks take their places'
// sprite and colour, level by level.
TEST(Places, LevelTilesTakeTheirPlacesColours) {
    test::TestEngine t;
    t.loadScene("LevelSelection");
    t.at("Level Selection/Level Panel 0").setActive(true);
    t.frames(2);
    const GameObject& table = t.at("Places");
    for (int level = 1; level <= 20; ++level) {
        const std::string button = "Level Selection/Level Panel 0/Levels/Level " + std::to_string(level);
        EXPECT_EQ(t.at(button).getComponent<Image>()->sprite.name, game::placeOf(table, level)->tileSprite.name)
            << level;
    }
    t.loadScene("LevelBoard");
    t.frames(2);
    const GameObject& boardTable = t.at("Places");
    for (const int level : {1, 5, 6, 10, 11, 16, 20}) {
        const std::string page = level <= 10 ? "Board Objects/Levels/Level " : "Board Objects/Levels 11-20/Level ";
        const MeshRenderer& block = *t.at(page + std::to_string(level)).getComponent<MeshRenderer>();
        EXPECT_EQ(glm::vec3(block.color), glm::vec3(game::placeOf(boardTable, level)->tileColor)) << level;
    }
}

}  // namespace
}  // namespace tb
