// The way on past level 10, by taps alone: each tap goes through the hit
// test at the centre of what it means to press (a button's rect, or a board
// object's place on the screen) and must reach that very thing. The wins in
// between are stored as the result screen stores them.
#include "level/UserData.h"
#include "platform/ads/ad_networks.h"
#include "platform/ads/ad_screen.h"
#include "platform/core/object.h"
#include "platform/driver/driver.h"
#include "platform/driver/engine_commands.h"
#include "platform/driver/ui_commands.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/scene_manager.h"
#include "platform/view/camera.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace tb::test {
namespace {

constexpr const char* kCountKeys[] = {"UnlockedLevel", "UnlockedLevelM", "UnlockedLevelC", "UnlockedLevel"};
constexpr const char* kTarget = "Canvas/#1/#2";

class TapRoad : public ::testing::Test {
protected:
    TapRoad() : driver_(engine_.engine(), out_, TestEngine::kFrame, [this] { engine_.frames(1); }) {
        game::UserData::selectedCharater = game::UserData::kNoCharacter;  // a fresh run
        addSubsystemCommands(driver_);
    }

    std::string run(const std::string& lines) {
        out_.str("");
        std::istringstream in(lines);
        EXPECT_EQ(driver_.run(in, "road.script"), 0) << lines << ": " << out_.str();
        return out_.str();
    }
    std::string scene() { return engine_->scenes().current(); }
    bool active(const std::string& path) { return engine_.at(path).activeInHierarchy(); }

    // A tap at (x, y) that the hit test must give to `expect` (a path, or
    // "" for a tap on the 3D board, which no button takes).
    void tapAt(float x, float y, const std::string& expect) {
        const std::string at = fmt::format("{} {}", x, y);
        const std::string hit = run("ui hit " + at);
        if (!expect.empty()) {
            EXPECT_NE(hit.find(" button " + expect), std::string::npos)
                << expect << " takes no tap at " << at << ": " << hit;
        } else {
            EXPECT_EQ(hit.find(" button "), std::string::npos) << "a button over the board at " << at << ": " << hit;
        }
        run("tap " + at);
    }
    // A finger on the button at `path` (the centre of its rect); an ad card
    // in the way is closed first by a tap on its close button.
    void tapOn(const std::string& path) {
        closeAnyAdCard();
        // "rect TARGET X0 Y0 X1 Y1": the last four words.
        std::vector<std::string> words;
        std::istringstream line(run("ui rect " + path));
        for (std::string w; line >> w;) words.push_back(w);
        ASSERT_GE(words.size(), 6u) << "no rect for " << path;
        const std::size_t n = words.size();
        const float x = (std::stof(words[n - 4]) + std::stof(words[n - 2])) / 2;
        const float y = (std::stof(words[n - 3]) + std::stof(words[n - 1])) / 2;
        const GameObject* button = driver_.resolve(path).value();
        tapAt(x, y, button->path());
    }
    // A finger on a board object, where the board camera shows it.
    void tapOnBoard(const std::string& path) {
        closeAnyAdCard();
        const Camera& camera = engine_.at("Board Camera").component<Camera>();
        const glm::vec3 p = camera.worldToScreenPoint(engine_.at(path).position());
        tapAt(p.x, p.y, "");
    }
    void closeAnyAdCard() {
        sdk::AdScreen& screen = engine_->ads().screen();
        for (int i = 0; screen.cardUp() && i < 3; ++i) {
            const sdk::AdScreen::Rect c = screen.closeButton();
            run(fmt::format("tap {} {}", (c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2));
        }
        ASSERT_FALSE(screen.cardUp());
    }
    // Frames until `name` is on show and started, closing ad cards on the way.
    void arrive(const std::string& name, float limitSeconds = 10.0f) {
        for (int i = 0; scene() != name && i < static_cast<int>(limitSeconds * 60); ++i) {
            closeAnyAdCard();
            engine_.frames(1);
        }
        ASSERT_EQ(scene(), name);
        engine_.frames(1);
        closeAnyAdCard();
    }
    // In play: the level the store holds, its target on the HUD, and no
    // banner over the play screen.
    void expectPlaying(int level, const char* target) {
        EXPECT_EQ(engine_->prefs().getInt("LevelCondition"), level);
        EXPECT_EQ(run(std::string("print text ") + kTarget), std::string("text ") + kTarget + " \"" + target + "\"\n");
        EXPECT_FALSE(engine_->ads().screen().banner().has_value()) << "a banner over level " << level;
    }
    // Out of play by the pause card's main menu, then Play again.
    void backToTheLevelSelection() {
        tapOn("@GameManager.Pause");
        tapOn("Canvas/Pause Panel/Panel/Main Menu");
        arrive("MainMenu");
        if (run("print active @MainMenu.rateUs") == "active @MainMenu.rateUs true\n") tapOn("@MainMenu.RateNo");
        tapOn("@MainMenu.Play");
        arrive("LevelSelection");
    }

    TestEngine engine_;
    std::ostringstream out_;
    Driver driver_;
};

class EveryCharacter : public TapRoad, public ::testing::WithParamInterface<int> {};

TEST_P(EveryCharacter, ReachesAndStartsLevelElevenAndLevelTwentyThroughTheMenus) {
    const int character = GetParam();
    const std::string card = "@CharacterSelection.SelectCharacter(" + std::to_string(character) + ")";
    const std::string panel = "Level Selection/Level Panel " + std::to_string(character);
    engine_.loadScene("Start");
    arrive("MainMenu");
    tapOn("@MainMenu.OnGdprPopupClicked");
    tapOn("@MainMenu.Play");
    arrive("LevelSelection");
    tapOn(card);

    // A fresh panel opens at its first page; the second holds 11 to 20, locked.
    EXPECT_TRUE(active(panel + "/Levels/Level 1"));
    EXPECT_FALSE(active(panel + "/Levels/Level 11"));
    tapOn(panel + "/Later Levels");
    EXPECT_FALSE(active(panel + "/Levels/Level 1"));
    EXPECT_TRUE(active(panel + "/Levels/Level 11"));
    EXPECT_TRUE(active(panel + "/Levels/Level 11/Lock"));
    tapOn(panel + "/First Levels");
    EXPECT_TRUE(active(panel + "/Levels/Level 1"));

    // Ten wins later: the panel opens at the page of level 11, which starts.
    run(fmt::format("prefs set {} 11", kCountKeys[character]));
    tapOn(panel + "/Back");
    tapOn(card);
    ASSERT_TRUE(active(panel + "/Levels/Level 11"));
    EXPECT_FALSE(active(panel + "/Levels/Level 11/Lock"));
    EXPECT_TRUE(active(panel + "/Levels/Level 12/Lock"));
    tapOn(panel + "/Levels/Level 11");
    arrive("Level1", 4.0f);
    expectPlaying(11, "18");
    EXPECT_EQ(game::UserData::selectedCharater, character);

    // Nine more: level 20.
    run(fmt::format("prefs set {} 20", kCountKeys[character]));
    backToTheLevelSelection();
    tapOn(card);
    tapOn(panel + "/Levels/Level 20");
    arrive("Level1", 4.0f);
    expectPlaying(20, "35");
}

INSTANTIATE_TEST_SUITE_P(Characters, EveryCharacter, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& i) { return "Character" + std::to_string(i.param); });

// The win card of level 10 leads on to level 11 in one tap.
TEST_F(TapRoad, TheWinCardOfLevelTenLeadsOnToLevelElevenInOneTap) {
    game::UserData::selectedCharater = 1;
    run("prefs set isGdprDone 1\nprefs set UnlockedLevelM 10\nprefs set LevelCondition 10\nprefs set Condition 1");
    engine_.loadScene("GameOver");
    engine_.frames(2);
    EXPECT_FALSE(active("Result/Panels/Win Panel/Next"));
    tapOn("Result/Panels/Win Panel/On To Level 11");
    arrive("Level1", 2.0f);
    expectPlaying(11, "18");
    EXPECT_EQ(engine_->prefs().getInt("UnlockedLevelM"), 11);
}

// The board's right arrow shows levels 11 to 20 and its left one 1 to 10; a
// level started there hides the menu's banner.
TEST_F(TapRoad, TheBoardsArrowsTurnItsPagesAndALevelFromItPlaysWithoutTheBanner) {
    run("prefs set isGdprDone 1\nprefs set UnlockedLevel 12");
    engine_.loadScene("Start");
    arrive("MainMenu");
    if (run("print active @MainMenu.rateUs") == "active @MainMenu.rateUs true\n") tapOn("@MainMenu.RateNo");
    ASSERT_TRUE(engine_->ads().screen().banner().has_value());
    tapOn("@SceneLink.Open");
    arrive("LevelBoard");
    EXPECT_TRUE(active("Board Objects/Levels/Level 1"));
    EXPECT_FALSE(active("Board Objects/Levels 11-20/Level 11"));
    tapOnBoard("Board Objects/Page Right");
    engine_.frames(1);
    EXPECT_FALSE(active("Board Objects/Levels/Level 1"));
    EXPECT_TRUE(active("Board Objects/Levels 11-20/Level 11"));
    EXPECT_FALSE(active("Board Objects/Levels 11-20/Level 12/Lock"));
    EXPECT_TRUE(active("Board Objects/Levels 11-20/Level 13/Lock"));
    tapOnBoard("Board Objects/Page Left");
    engine_.frames(1);
    EXPECT_TRUE(active("Board Objects/Levels/Level 1"));
    tapOnBoard("Board Objects/Page Right");
    engine_.frames(1);
    tapOnBoard("Board Objects/Levels 11-20/Level 12");
    arrive("Level1", 2.0f);
    expectPlaying(12, "19");
}

}  // namespace
}  // namespace tb::test
