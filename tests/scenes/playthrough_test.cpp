// The road of one level through the game's own scene files, played through
// the driver from the start scene: main menu, consent, character 0, level 1
// won by eating, level 2 lost on time, restarted, skipped, back to the menu.
#include "autopilot/chase.h"
#include "level/UserData.h"
#include "menus/LevelStars.h"
#include "platform/ads/ad_networks.h"
#include "platform/ads/ad_screen.h"
#include "platform/engine/engine.h"
#include "platform/core/object.h"
#include "platform/driver/driver.h"
#include "platform/driver/engine_commands.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/scene_manager.h"
#include "platform/driver/ui_commands.h"
#include "platform/ui/image.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <map>
#include <vector>
#include <cstdio>
#include <sstream>

namespace tb::test {
namespace {

// Level 1 of the board stands at (-8, 2) on the board plane, 12 units in
// front of a 60-degree camera: here on the reference screen.
const std::string kBoardLevel1 = "224 256";

class Road : public ::testing::Test {
protected:
    Road() : driver_(engine_.engine(), out_, TestEngine::kFrame, [this] { engine_.frames(1); }) {
        game::UserData::selectedCharater = game::UserData::kNoCharacter;  // a fresh run
        addSubsystemCommands(driver_);
    }

    // Runs driver lines and returns what they printed.
    std::string run(const std::string& lines) {
        out_.str("");
        std::istringstream in(lines);
        EXPECT_EQ(driver_.run(in, "road.script"), 0) << lines << ": " << out_.str();
        return out_.str();
    }
    std::string scene() { return engine_->scenes().current(); }

    // A finger on the button at TARGET: the tap goes through the hit test at
    // the centre of its rect, which must reach that very button. A card the
    // ad networks put up is closed first by a tap on its close button.
    void tapOn(const std::string& target) {
        closeAnyAdCard();
        // "rect TARGET X1 Y1 X2 Y2": the last four words.
        std::vector<std::string> words;
        std::istringstream line(run("ui rect " + target));
        for (std::string w; line >> w;) words.push_back(w);
        ASSERT_GE(words.size(), 6u) << "no rect for " << target;
        const std::size_t n = words.size();
        const float x0 = std::stof(words[n - 4]), y0 = std::stof(words[n - 3]);
        const float x1 = std::stof(words[n - 2]), y1 = std::stof(words[n - 1]);
        const std::string at = std::to_string((x0 + x1) / 2) + " " + std::to_string((y0 + y1) / 2);
        EXPECT_NE(run("ui hit " + at).find(" button "), std::string::npos) << target << " takes no tap at " << at;
        run("tap " + at);
    }
    // As arriveAt, closing any ad card that comes up on the way with a tap
    // on its close button, as a player would.
    void arriveClosingCards(const std::string& name, float limitSeconds = 10.0f) {
        for (int i = 0; scene() != name && i < framesIn(limitSeconds); ++i) {
            closeAnyAdCard();
            engine_.frames(1);
        }
        ASSERT_EQ(scene(), name);
        engine_.frames(1);
        closeAnyAdCard();
    }
    void closeAnyAdCard() {
        sdk::AdScreen& screen = engine_->ads().screen();
        for (int i = 0; screen.cardUp() && i < 3; ++i) {
            const sdk::AdScreen::Rect close = screen.closeButton();
            run("tap " + std::to_string((close.x0 + close.x1) / 2) + " " + std::to_string((close.y0 + close.y1) / 2));
        }
        ASSERT_FALSE(screen.cardUp());
    }

    // The 1/60 s frames that reach `seconds`, a last part-frame counted whole.
    static int framesIn(float seconds) { return static_cast<int>(std::ceil(seconds * 60)); }

    // Frames until `name` is on show and its scripts have started.
    void arriveAt(const std::string& name, float limitSeconds = 10.0f) {
        for (int i = 0; scene() != name && i < framesIn(limitSeconds); ++i) engine_.frames(1);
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
                        turn = std::abs(angle) < 0.05f || (best < 5.0f && std::abs(angle) > 1.2f)
                                   ? 0.0f
                                   : (angle > 0 ? 1.0f : -1.0f);
                    }
                }
            run("axis Vertical 1\naxis Horizontal " + std::to_string(turn) + "\nframes 1");
        }
        run("axis Vertical 0\naxis Horizontal 0");
    }

    // As a player with a plan: the autopilot's steering on what the screen
    // shows, through the stick axes, closing any ad card with a tap on its
    // close button.
    void chaseUntilTheCountIsZero() {
        // A level held under an ad card has not set its count up yet.
        for (int i = 0; i < 10 * 60 && (engine_->ads().screen().cardUp() ||
                                        run("print text Canvas/#1/#2") == "text Canvas/#1/#2 \"0\"\n");
             ++i) {
            closeAnyAdCard();
            engine_.frames(1);
        }
        int target = -1;
        std::map<const GameObject*, glm::vec2> lastSeen;
        for (int frame = 0; frame < 75 * 60 && run("print text Canvas/#1/#0") != "text Canvas/#1/#0 \"0\"\n"; ++frame) {
            closeAnyAdCard();
            const GameObject* shark = engine_.world().findWithTag("Player");
            ASSERT_NE(shark, nullptr);
            autopilot::PredatorSight me;
            me.position = {shark->position().x, shark->position().z};
            me.forward = glm::normalize(glm::vec2(shark->forward().x, shark->forward().z));
            std::vector<autopilot::SwimmerSight> swimmers;
            std::map<const GameObject*, glm::vec2> seen;
            for (const char* tag : {"Prey Man", "Prey Women"})
                for (const GameObject* o : engine_.world().findAllWithTag(tag)) {
                    const glm::vec2 at{o->position().x, o->position().z};
                    const auto before = lastSeen.find(o);
                    const glm::vec2 velocity =
                        before == lastSeen.end() ? glm::vec2(0.0f) : (at - before->second) * 60.0f;
                    swimmers.push_back({static_cast<unsigned>(swimmers.size()), at, velocity});
                    seen[o] = at;
                }
            lastSeen = seen;
            target = autopilot::pickTarget(me, swimmers, target < static_cast<int>(swimmers.size()) ? target : -1);
            autopilot::Stick stick;
            if (target >= 0) stick = autopilot::steerTowards(me, autopilot::interceptPoint(me, swimmers[target]));
            run("axis Vertical " + std::to_string(stick.vertical) + "\naxis Horizontal " +
                std::to_string(stick.horizontal) + "\nframes 1");
        }
        run("axis Vertical 0\naxis Horizontal 0");
    }

    // The whole seconds the countdown ("m:s") shows.
    int countdownSeconds() {
        const std::string line = run("print text Canvas/#2/#0");  // text Canvas/#2/#0 "m:s"
        const std::size_t quote = line.find('"'), colon = line.find(':', quote);
        return std::stoi(line.substr(quote + 1, colon - quote - 1)) * 60 + std::stoi(line.substr(colon + 1));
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
    EXPECT_EQ(engine_.world().findAllWithTag("Prey Man").size() + engine_.world().findAllWithTag("Prey Women").size(),
              5u);
    eatUntilTheCountIsZero();
    const int secondsLeft = countdownSeconds();
    run("wait 1.8");
    EXPECT_EQ(run("print active Canvas/#6\nprint text Canvas/#6/#0/#0"),
              "active Canvas/#6 true\ntext Canvas/#6/#0/#0 \"Level Complete\"\n");
    arriveAt("GameOver", 3.0f);
    EXPECT_EQ(run("print active Result/Panels/Win Panel\nprint active Result/Panels/Lose Panel\n"
                  "print prefs Condition\nprint prefs UnlockedLevel\nprint prefs LevelCondition"),
              "active Result/Panels/Win Panel true\nactive Result/Panels/Lose Panel false\n"
              "prefs Condition 1\nprefs UnlockedLevel 2\nprefs LevelCondition 2\n");
    // The card: what the countdown showed at the last bite, and the first best.
    const std::string left =
        std::to_string(secondsLeft / 60) + ":" + (secondsLeft % 60 < 10 ? "0" : "") + std::to_string(secondsLeft % 60);
    EXPECT_EQ(
        run("print text Result/Panels/Win Panel/Eaten\nprint text Result/Panels/Win Panel/Time Left\n"
            "print text Result/Panels/Win Panel/Best\nprint active Result/Panels/Win Panel/New Best\n"
            "print prefs Best_0_1"),
        "text Result/Panels/Win Panel/Eaten \"Eaten 2 of 2\"\ntext Result/Panels/Win Panel/Time Left \"Time left " +
            left + "\"\ntext Result/Panels/Win Panel/Best \"Best " + left +
            " left\"\nactive Result/Panels/Win Panel/New Best true\nprefs Best_0_1 " + std::to_string(secondsLeft) +
            "\n");
    const int stars = engine_->prefs().getInt("Stars_0_1");
    EXPECT_EQ(stars, secondsLeft >= 52 ? 3 : secondsLeft >= 36 ? 2 : 1);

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

// A new player's first session, by taps alone (each through the hit test,
// no direct clicks): consent, play, the first predator, level 1 won, the
// result card's next level, level 2 won, and back to the level panel.
TEST_F(Road, AFirstSessionByTapsFromTheFirstStartToAWonLevelTwo) {
    engine_.loadScene("Start");
    arriveClosingCards("MainMenu");
    tapOn("@MainMenu.OnGdprPopupClicked");
    tapOn("@MainMenu.Play");
    arriveClosingCards("LevelSelection");
    tapOn("@CharacterSelection.SelectCharacter(0)");
    tapOn("Level Selection/Level Panel 0/Levels/Level 1");
    arriveClosingCards("Level1", 4.0f);
    chaseUntilTheCountIsZero();
    arriveClosingCards("GameOver", 4.0f);
    EXPECT_EQ(run("print active Result/Panels/Win Panel\nprint prefs LevelCondition"),
              "active Result/Panels/Win Panel true\nprefs LevelCondition 2\n");
    tapOn("@GameOver.Next");
    arriveClosingCards("Level1", 4.0f);
    EXPECT_EQ(run("print prefs LevelCondition"), "prefs LevelCondition 2\n");
    chaseUntilTheCountIsZero();
    arriveClosingCards("GameOver", 4.0f);
    EXPECT_EQ(run("print active Result/Panels/Win Panel\nprint prefs Condition\nprint prefs UnlockedLevel"),
              "active Result/Panels/Win Panel true\nprefs Condition 1\nprefs UnlockedLevel 3\n");

    // Back on the predator's level panel, both levels show the stars they earned.
    tapOn("Result/Panels/Win Panel/Main Menu");
    arriveClosingCards("MainMenu", 1.0f);
    engine_.frames(1);  // the rating prompt, now that level 2 is open
    tapOn("@MainMenu.RateNo");
    tapOn("@MainMenu.Play");
    arriveClosingCards("LevelSelection");
    tapOn("@CharacterSelection.SelectCharacter(0)");
    const std::string panel = "Level Selection/Level Panel 0";
    const glm::vec4 earned = engine_.at(panel).component<game::LevelStars>().earnedColor;
    for (int level : {1, 2, 3}) {
        const int stars = engine_->prefs().getInt("Stars_0_" + std::to_string(level));
        EXPECT_EQ(stars > 0, level < 3) << "level " << level;
        GameObject& row = engine_.at(panel + "/Levels/Level " + std::to_string(level) + "/Stars");
        for (int i = 0; i < row.childCount(); ++i)
            EXPECT_EQ(row.child(i).component<Image>().color == earned, i < stars)
                << "level " << level << ", star " << i;
    }
}

// The back key on every screen, in the state the player meets it.
TEST_F(Road, TheBackKeyOnEveryScreen) {
    struct Case {
        const char* scene;
        const char* before;  // driver lines that set the state up
        const char* after;   // what the back key leads to
        const char* check;   // printed lines, then what they must print
        const char* expect;
    };
    const Case cases[] = {
        {"MainMenu", "prefs set isGdprDone 1\n", "MainMenu", "print active @MainMenu.quit",
         "active @MainMenu.quit true\n"},
        {"LevelSelection", "", "MainMenu", "", ""},
        {"LevelSelection", "click @CharacterSelection.SelectCharacter(1)\n", "MainMenu", "", ""},
        {"Level1", "", "LevelSelection", "print timescale", "timescale 1\n"},
        {"Level1", "click @GameManager.Pause\n", "LevelSelection", "print timescale", "timescale 1\n"},
        {"Level1", "click @GameManager.SkipLevel\n", "LevelSelection", "print timescale", "timescale 1\n"},
        {"GameOver", "prefs set Condition 1\n", "GameOver", "", ""},
        {"LevelBoard", "", "MainMenu", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " after \"" + c.before + "\"");
        game::UserData::selectedCharater = 0;
        engine_.loadScene(c.scene);
        run(c.before);
        engine_.frames(2);
        closeAnyAdCard();
        run(std::string(c.scene) == "LevelBoard" ? "key down escape\nwait 0.3\nkey up escape"
                                                 : "key tap escape\nwait 0.3");
        EXPECT_EQ(scene(), c.after);
        if (*c.check) {
            EXPECT_EQ(run(c.check), c.expect);
        }
    }
}

// A scene's scripts start before the taps of its first frame reach its
// buttons: Play, tapped in the main menu's first frame, has its sound source.
TEST_F(Road, ATapOnPlayInTheFirstFrameAfterTheResultScreensMenuStartsTheGame) {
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
// button leads there, and a level picked under the hover marker starts. The
// board plays the first character's levels, so arriving there with no
// character picked in this run picks the first: the level shows its
// predator, which steers.
TEST_F(Road, TheMenusBoardButtonLeadsToTheBoardWhoseFirstLevelStartsWithThePredator) {
    engine_.loadScene("MainMenu");
    engine_.frames(1);
    run("click @SceneLink.Open");  // loads at the end of the click's frame
    EXPECT_EQ(scene(), "LevelBoard");
    engine_.frames(1);
    EXPECT_EQ(game::UserData::selectedCharater, 0);
    EXPECT_EQ(run("print active Board Objects/Levels/Level 1/Lock\nprint active Board Objects/Levels/Level 2/Lock"),
              "active Board Objects/Levels/Level 1/Lock false\nactive Board Objects/Levels/Level 2/Lock true\n");
    run("drag 640 600 " + kBoardLevel1 + " 0.3\nframes 2");
    EXPECT_FLOAT_EQ(engine_.at("Board Objects/Levels/Level 1").localScale().x, 3.0f);
    run("tap " + kBoardLevel1);
    EXPECT_EQ(run("print prefs Level\nprint prefs LevelCondition"), "prefs Level 1\nprefs LevelCondition 1\n");
    arriveAt("Level1", 1.0f);
    const std::vector<GameObject*> predators = engine_.world().findAllWithTag("Player");
    ASSERT_EQ(predators.size(), 1u);
    const glm::vec3 from = predators[0]->position();
    run("axis Vertical 1\nwait 1\naxis Vertical 0");
    EXPECT_GT(glm::length(predators[0]->position() - from), 1.0f);
}

}  // namespace
}  // namespace tb::test
