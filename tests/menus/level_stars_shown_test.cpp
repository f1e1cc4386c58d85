// Each level's stars on the level panels (per character) and on the board
// (the first character's), over the game's own scenes.
#include "menus/CharacterSelection.h"
#include "menus/LevelSec.h"
#include "menus/LevelStars.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_renderer.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

// Runs on the game's own scenes, so the object paths here differ from those in menu_scenes.cpp.
class LevelStarsShown : public ::testing::Test {
protected:
    void SetUp() override {
        PrefsStore& prefs = e->prefs();
        // The keys read Stars_character_level, so this is one star for character 0 on level 2.
        prefs.setInt("Stars_0_2", 1);
        prefs.setInt("Stars_1_3", 2);
        prefs.setInt("Stars_1_4", 9);  // damaged
        prefs.setInt("Stars_3_1", 3);
    }
    // Stars of a level object shown in the earned colour.
    template <class Painted>
    int lit(const std::string& owner, const std::string& level) {
        // The colour is taken from the owner's LevelStars component, so the test follows whatever
        // the scene sets. Painted differs by place: Image on the panels, SpriteRenderer on the
        // board.
        const glm::vec4 earned = e.at(owner).component<game::LevelStars>().earnedColor;
        GameObject& row = e.at(level + "/Stars");
        int n = 0;
        for (int i = 0; i < row.childCount(); ++i) n += row.child(i).component<Painted>().color == earned;
        return n;
    }
    int onPanel(int panel, int level) {
        const std::string path = "Level Selection/Level Panel " + std::to_string(panel);
        return lit<Image>(path, path + "/Levels/Level " + std::to_string(level));
    }
    void pick(int character) {
        e.at("Level Selection/Character Panel").component<game::CharacterSelection>().SelectCharacter(character);
        e.frames(1);
    }
    test::TestEngine e;
};

TEST_F(LevelStarsShown, EachPanelShowsItsOwnCharactersStars) {
    e.loadScene("LevelSelection");
    e.frames(1);
    struct Case {
        int character, level, stars;
    };
    // Characters 0, 1 and 3 have different levels filled in, so stars read from another
    // character's record would show up as a wrong count. The damaged 9 must light no star at all.
    for (Case c : {Case{1, 3, 2}, Case{1, 4, 0}, Case{1, 2, 0}, Case{0, 2, 1}, Case{0, 3, 0}, Case{3, 1, 3},
                   Case{3, 2, 0}, Case{2, 3, 0}}) {
        pick(c.character);
        EXPECT_EQ(onPanel(c.character, c.level), c.stars) << "character " << c.character << ", level " << c.level;
        // Closes the panel, so that the next pick shows it anew, even for the same character.
        e.at("Level Selection/Level Panel " + std::to_string(c.character)).component<game::LevelSec>().BackButton();
    }
    // Earned since the panel was last shown.
    e->prefs().setInt("Stars_1_4", 3);
    // The loop showed level 4 of this panel without stars. Three stars now mean that showing a
    // panel reads the store again.
    pick(1);
    EXPECT_EQ(onPanel(1, 4), 3);
}

TEST_F(LevelStarsShown, TheBoardShowsTheFirstCharactersStars) {
    e.loadScene("LevelBoard");
    e.frames(1);
    // Level 3 has two stars for character 1 and none for character 0, so a 0 here tells the first
    // character's record from the others.
    for (auto [level, stars] : {std::pair{1, 0}, std::pair{2, 1}, std::pair{3, 0}})
        EXPECT_EQ(lit<SpriteRenderer>("Board", "Board Objects/Levels/Level " + std::to_string(level)), stars)
            << "level " << level;
}

}  // namespace
}  // namespace tb
