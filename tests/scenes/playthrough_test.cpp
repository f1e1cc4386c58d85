// The road of one level through the game's own scene files, played through
// the driver from the start scene: main menu, consent, character 0, level 1
// won by eating, level 2 lost on time, restarted, skipped, back to the menu.
#include "level/UserData.h"
#include "platform/ads/ad_networks.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/driver/driver.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/ui_commands.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <cstdio>
#include <sstream>

namespace tb::test {
namespace {

class Road : public ::testing::Test {
protected:
    Road() : driver_(engine_.engine(), out_, TestEngine::kFrame, [this] { engine_.frames(1); }) {
        game::UserData::selectedCharater = game::UserData::kNoCharacter;  // a fresh run
    }

    // Runs driver lines and returns what they printed.
    std::string run(const std::string& lines) {
        out_.str("");
        std::istringstream in(lines);
        EXPECT_EQ(driver_.run(in, "road.script"), 0) << out_.str();
        return out_.str();
    }
    std::string scene() { return engine_->scenes().current(); }

    // Frames until `name` is on show and its scripts have started.
    void arriveAt(const std::string& name, float limitSeconds = 10.0f) {
        for (int i = 0; scene() != name && i < limitSeconds * 60; ++i) engine_.frames(1);
        ASSERT_EQ(scene(), name);
        engine_.frames(1);
    }

    // Steers the predator onto the nearest swimmer with the stick until the
    // remaining count shows 0, as a player would.
    void eatUntilTheCountIsZero() {
        for (int frame = 0; frame < 60 * 60 && run("print text Canvas/#1/#0") != "text Canvas/#1/#0 \"0\"\n"; ++frame) {
            const GameObject* shark = engine_.world().findWithTag("Player");
            ASSERT_NE(shark, nullptr);
            const glm::vec3 at = shark->position(), ahead = shark->forward();
            float best = 1e9f, turn = 0.0f;
            for (const char* tag : {"Prey Man", "Prey Women"})
                for (const GameObject* s : engine_.world().findAllWithTag(tag)) {
                    const glm::vec3 d = s->position() - at;
                    const float side = d.x * ahead.z - d.z * ahead.x;  // to the right when positive
                    const float front = d.x * ahead.x + d.z * ahead.z;
                    if (glm::length(d) < best) {
                        best = glm::length(d);
                        const float angle = std::atan2(side, front);
                        // Close at the side it would only circle: run on first.
                        turn = std::abs(angle) < 0.05f || (best < 5.0f && std::abs(angle) > 1.2f) ? 0.0f
                                                                                                  : (angle > 0 ? 1.0f : -1.0f);
                    }
                }
            run("axis Vertical 1\naxis Horizontal " + std::to_string(turn) + "\nframes 1");
        }
        run("axis Vertical 0\naxis Horizontal 0");
    }

    TestEngine engine_;
    std::ostringstream out_;
    Driver driver_;
};

TEST_F(Road, OneLevelWonOneLostRestartedSkippedAndBackToTheMenu) {
    engine_.loadScene("Start");
    arriveAt("MainMenu");
    EXPECT_EQ(run("print active Main Menu/Consent Popup\nprint prefs isGdprDone"),
              "active Main Menu/Consent Popup true\nprefs isGdprDone 0\n");
    run("click @MainMenu.OnGdprPopupClicked");
    EXPECT_EQ(run("print active Main Menu/Consent Popup\nprint prefs isGdprDone"),
              "active Main Menu/Consent Popup false\nprefs isGdprDone 1\n");

    run("click @MainMenu.Play");
    EXPECT_EQ(run("print active Main Menu/Loading"), "active Main Menu/Loading true\n");
    arriveAt("LevelSelection");
    run("click @CharacterSelection.SelectCharacter(0)");
    EXPECT_EQ(run("print active Level Selection/Character Panel\nprint active Level Selection/Level Panel 0\n"
                  "print prefs UnlockedLevel\nprint active Level Selection/Level Panel 0/Levels/Level 1/Lock\n"
                  "click Level Selection/Level Panel 0/Levels/Level 2"),
              "active Level Selection/Character Panel false\nactive Level Selection/Level Panel 0 true\n"
              "prefs UnlockedLevel 1\nactive Level Selection/Level Panel 0/Levels/Level 1/Lock false\n"
              "click refused Level Selection/Level Panel 0/Levels/Level 2: not interactable\n");
    run("click Level Selection/Level Panel 0/Levels/Level 1");
    EXPECT_EQ(run("print prefs Level"), "prefs Level 1\n");
    arriveAt("Level1");

    // Level 1: two of five swimmers to eat in 70 s, with predator 0.
    EXPECT_EQ(run("print prefs LevelCondition\nprint text Canvas/#1/#0\nprint text Canvas/#1/#2\n"
                  "print active Predators/Shark 0\nprint active Predators/Shark 1"),
              "prefs LevelCondition 1\ntext Canvas/#1/#0 \"2\"\ntext Canvas/#1/#2 \"2\"\n"
              "active Predators/Shark 0 true\nactive Predators/Shark 1 false\n");
    EXPECT_EQ(engine_.world().findAllWithTag("Prey Man").size() + engine_.world().findAllWithTag("Prey Women").size(), 5u);
    eatUntilTheCountIsZero();
    run("wait 1.8");
    EXPECT_EQ(run("print active Canvas/#6\nprint text Canvas/#6/#0/#0"),
              "active Canvas/#6 true\ntext Canvas/#6/#0/#0 \"Level Complete\"\n");
    arriveAt("GameOver", 3.0f);
    EXPECT_EQ(run("print active Result/Panels/Win Panel\nprint active Result/Panels/Lose Panel\n"
                  "print prefs Condition\nprint prefs UnlockedLevel\nprint prefs LevelCondition"),
              "active Result/Panels/Win Panel true\nactive Result/Panels/Lose Panel false\n"
              "prefs Condition 1\nprefs UnlockedLevel 2\nprefs LevelCondition 2\n");

    // Level 2, left alone until the countdown runs out.
    run("click @GameOver.Next");
    arriveAt("Level1", 1.0f);
    // The interstitial that Next asked for covers the new level until closed.
    EXPECT_TRUE(engine_->ads().screen().cardUp());
    engine_->ads().closeShownAd();
    engine_.frames(1);
    EXPECT_EQ(run("print text Canvas/#1/#2"), "text Canvas/#1/#2 \"3\"\n");
    run("wait 74.5");
    EXPECT_EQ(run("print text Canvas/#6/#0/#0\nprint scene"), "text Canvas/#6/#0/#0 \"Level Failed\"\nscene Level1\n");
    arriveAt("GameOver", 4.0f);
    EXPECT_EQ(run("print active Result/Panels/Lose Panel\nprint prefs Condition\nprint prefs LevelCondition"),
              "active Result/Panels/Lose Panel true\nprefs Condition 2\nprefs LevelCondition 2\n");

    // Restart replays level 2; the skip dialog freezes it and skips it.
    run("click @GameOver.Restart");
    arriveAt("Level1", 3.0f);
    run("click @GameManager.SkipLevel");
    EXPECT_EQ(run("print active Canvas/#4\nprint timescale"), "active Canvas/#4 true\ntimescale 0\n");
    run("click @GameManager.SkipLevelYes");
    EXPECT_EQ(run("print active Canvas/#4\nprint timescale\nprint prefs Condition"),
              "active Canvas/#4 false\ntimescale 1\nprefs Condition 3\n");
    arriveAt("GameOver", 4.0f);
    EXPECT_EQ(run("print active Result/Panels/Skip Panel\nprint text Result/#0/#2/#7"),
              "active Result/Panels/Skip Panel true\ntext Result/#0/#2/#7 \"You skipped level 2\"\n");

    run("click @GameOver.MainMenu");
    arriveAt("MainMenu", 1.0f);
    EXPECT_EQ(run("print active Main Menu/Consent Popup\nprint prefs UnlockedLevel"),
              "active Main Menu/Consent Popup false\nprefs UnlockedLevel 2\n");
}

// A scene's scripts start before the taps of its first frame reach its
// buttons: Play, tapped in the main menu's first frame, has its sound source.
TEST_F(Road, ATapOnPlayInTheFirstFrameAfterTheResultScreensMenuStartsTheGame) {
    addUiCommands(driver_);
    run("prefs set isGdprDone 1\nprefs set Condition 2\nprefs set LevelCondition 2");
    engine_.loadScene("GameOver");
    engine_.frames(1);
    run("click @GameOver.MainMenu");
    ASSERT_EQ(scene(), "MainMenu");
    float x0, y0, x1, y1;
    const std::string rect = run("ui rect @MainMenu.Play");
    ASSERT_EQ(std::sscanf(rect.c_str(), "rect @MainMenu.Play %f %f %f %f", &x0, &y0, &x1, &y1), 4) << rect;
    run("tap " + std::to_string((x0 + x1) / 2) + " " + std::to_string((y0 + y1) / 2));
    EXPECT_FALSE(engine_.loggedContaining("stopped")) << engine_.logLines().back();
    EXPECT_EQ(run("print active Main Menu/Loading"), "active Main Menu/Loading true\n");
}

// The level board is a transition of the game's own: the main menu's board
// button leads there, and a level picked under the hover marker starts.
TEST_F(Road, TheMenusBoardButtonLeadsToTheBoardWhoseFirstLevelStarts) {
    engine_.loadScene("MainMenu");
    engine_.frames(1);
    run("click @SceneLink.Open");  // loads at the end of the click's frame
    EXPECT_EQ(scene(), "LevelBoard");
    engine_.frames(1);
    EXPECT_EQ(run("print active Board Objects/Levels/Level 1/Lock\nprint active Board Objects/Levels/Level 2/Lock"),
              "active Board Objects/Levels/Level 1/Lock false\nactive Board Objects/Levels/Level 2/Lock true\n");
    // Level 1 stands at (-8, 2) on the board plane: (224, 256) on the screen.
    run("drag 640 600 224 256 0.3\nframes 2");
    EXPECT_FLOAT_EQ(engine_.at("Board Objects/Levels/Level 1").localScale().x, 3.0f);
    run("tap 224 256");
    EXPECT_EQ(run("print prefs Level\nprint prefs LevelCondition"), "prefs Level 1\nprefs LevelCondition 1\n");
    arriveAt("Level1", 1.0f);
}

}  // namespace
}  // namespace tb::test
