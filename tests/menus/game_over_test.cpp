// The result screen: the outcome's panel, a win's progress, and its buttons.
#include "menu_scenes.h"

#include "menus/GameOver.h"
#include "menus/chosen_character.h"
#include "menus/unlock_counts.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <climits>

namespace tb {
namespace {

// Enters the result screen with a stored outcome and checks its panels, progress, sound, ad line
// and buttons. The outcome, level and character have to be in place before the scene is entered,
// because the screen acts on them as it starts; arrive() keeps that order. Condition 1 is a win, 2
// a loss, 3 a skip, and 0 shows no panel. One engine serves a whole test, so preferences changed
// by one arrival are still there at the next.
class GameOverTest : public ::testing::Test {
protected:
    PrefsStore& prefs() { return e->engine().prefs(); }
    bool shown(const std::string& path) { return e->at(path).activeSelf(); }
    // A win raises "LevelCondition" during this call, so afterwards the preference no longer holds
    // the level passed in.
    void arrive(int condition, int level, int character = game::kNoCharacterChosen) {
        prefs().setInt("Condition", condition);
        prefs().setInt("LevelCondition", level);
        game::chooseCharacter(character);
        e.enter("GameOver");
    }
    test::MenuEngine e;
};

TEST_F(GameOverTest, WinRaisesTheChosenCharactersCountAndTheLevel) {
    struct Case {
        int character;
        const char* raised;  // nullptr: no count
    };
    for (Case c : {Case{0, "UnlockedLevel"}, Case{1, "UnlockedLevelM"}, Case{2, "UnlockedLevelC"}, Case{3, nullptr},
                   Case{10, nullptr}}) {
        // Back to 5 for each case, since the previous win may have left one of them at 6.
        for (const char* key : {"UnlockedLevel", "UnlockedLevelM", "UnlockedLevelC"}) prefs().setInt(key, 5);
        arrive(1, 2, c.character);
        // Checks all three keys, so raising a second character's count would fail as well.
        // Characters 3 and 10 leave the three at 5.
        for (const char* key : {"UnlockedLevel", "UnlockedLevelM", "UnlockedLevelC"})
            EXPECT_EQ(prefs().getInt(key), c.raised && std::string(key) == c.raised ? 6 : 5)
                << "character " << c.character << ", " << key;
        EXPECT_EQ(prefs().getInt("LevelCondition"), 3) << "character " << c.character;
        EXPECT_TRUE(shown("Result/Panels/Win"));
        EXPECT_FALSE(shown("Result/Panels/Lose"));
        EXPECT_FALSE(shown("Result/Panels/Skip"));
    }
    // The log has the level as it was on arrival, 2, although the preference already holds 3.
    EXPECT_TRUE(e->logged("2 This is the LevelCondition in gameover"));
    EXPECT_TRUE(e->logged("5 This is the UnlockedLevel in gameover"));
}

// An edited save at the top of the range: a win keeps the counts there.
TEST_F(GameOverTest, WinAtTheLargestCountStaysThere) {
    for (int character : {0, 1, 2}) {
        const std::string key(game::unlockKeyOf(character));
        prefs().setInt(key, INT_MAX);
        // Adding one to INT_MAX would overflow a signed int, so both the level and the count have
        // to stop at the maximum.
        arrive(1, INT_MAX, character);
        EXPECT_EQ(prefs().getInt(key), INT_MAX) << key;
        EXPECT_EQ(prefs().getInt("LevelCondition"), INT_MAX) << key;
    }
}

TEST_F(GameOverTest, LossPlaysItsSoundAndSkipShowsItsMessageWithoutProgress) {
    arrive(2, 4, 0);
    EXPECT_TRUE(shown("Result/Panels/Lose"));
    EXPECT_FALSE(shown("Result/Panels/Win"));
    const AudioSource& aud = e->at("Result").component<AudioSource>();
    EXPECT_EQ(aud.playCount(), 1);
    EXPECT_EQ(aud.lastPlayed(), "lose");
    EXPECT_EQ(prefs().getInt("LevelCondition"), 4);
    // Never written in this test, so 0 is the default for a missing key.
    EXPECT_EQ(prefs().getInt("UnlockedLevel"), 0);

    arrive(3, 4, 0);
    EXPECT_TRUE(shown("Result/Panels/Skip"));
    EXPECT_EQ(e->at("Result/Panels/Skip/Message").component<Text>().text, "You skipped level 4");
    EXPECT_EQ(prefs().getInt("LevelCondition"), 4);
    // Looked up again after the second arrival: the new scene's audio source starts counting from
    // zero, so the loss's sound does not show here.
    EXPECT_EQ(e->at("Result").component<AudioSource>().playCount(), 0);

    arrive(0, 4, 0);
    for (const char* p : {"Win", "Lose", "Skip"}) EXPECT_FALSE(shown(std::string("Result/Panels/") + p)) << p;
}

TEST_F(GameOverTest, NextButtonHiddenExactlyWhenArrivingAtLevelTen) {
    struct Case {
        int condition, level;
        bool shown;
    };
    // The button goes by the level on arrival, not the raised one: a win at 9 stores 10 and still
    // shows it. It is an exact match too, since 11 shows the button.
    for (Case c : {Case{1, 10, false}, Case{2, 10, false}, Case{3, 10, false}, Case{0, 10, false}, Case{1, 9, true},
                   Case{1, 11, true}, Case{2, 11, true}}) {
        arrive(c.condition, c.level);
        EXPECT_EQ(shown("Result/Panels/Win/Next"), c.shown) << "Condition " << c.condition << ", level " << c.level;
    }
}

TEST_F(GameOverTest, StarShowsForStarConditionOneToThreeAfterAWin) {
    struct Case {
        int condition, stars;
        bool shown;
    };
    // The star needs both a win and a value from 1 to 3; 4 hides it, and so does a loss with 2.
    for (Case c : {Case{1, 0, false}, Case{1, 1, true}, Case{1, 3, true}, Case{1, 4, false}, Case{2, 2, false}}) {
        prefs().setInt("StarCondition", c.stars);
        arrive(c.condition, 1);
        EXPECT_EQ(shown("Result/Panels/Win/Stars/Star"), c.shown)
            << "Condition " << c.condition << ", stars " << c.stars;
    }
}

TEST_F(GameOverTest, AdLineComesAfterAThirdOfASecondUnlessAdsAreRemoved) {
    arrive(1, 1);
    // 0.25 and then 0.35 seconds in total, on either side of a third of a second.
    e->seconds(0.25f);
    EXPECT_FALSE(e->logged("Gameover Ad Showed"));
    e->seconds(0.1f);
    EXPECT_TRUE(e->logged("Gameover Ad Showed"));

    // A second engine, because the first one's log already contains the line.
    test::MenuEngine adFree;
    adFree->engine().prefs().setInt("UnlockRemoveAds", 1);
    adFree.enter("GameOver");
    adFree->seconds(1.0f);
    EXPECT_FALSE(adFree->logged("Gameover Ad Showed"));
}

TEST_F(GameOverTest, ButtonsShowLoadingClickAndLeaveAfterTheirWaits) {
    struct Case {
        const char* button;
        const char* scene;
        float wait;
        int ads;
    };
    for (Case c : {Case{"Result/Panels/Win/Next", "Level1", 0.0f, 1}, Case{"Result/Restart", "Level1", 2.0f, 0},
                   Case{"Result/Main Menu", "MainMenu", 0.0f, 0}}) {
        arrive(1, 1);
        // Requests add up over the loop's arrivals, so only the difference belongs to this button.
        const int before = e.adRequests(e.kMainMenuAd);
        e.run(std::string("click ") + c.button + "\n");
        EXPECT_EQ(e.adRequests(e.kMainMenuAd) - before, c.ads) << c.button;
        // The buttons without a wait are covered by the next test, which looks at the screen while
        // the load is still pending.
        if (c.wait > 0) {
            EXPECT_TRUE(shown("Result/Loading")) << c.button;
            EXPECT_EQ(e.clicks("Result"), 1) << c.button;
        }
        e.expectLoadAfterClick(c.scene, c.wait);
    }
}

TEST_F(GameOverTest, ImmediateButtonsAlsoShowLoadingAndClickBeforeTheLoad) {
    // Calls the handlers directly, with no frame in between, so the result screen is still there
    // to inspect.
    for (auto handler : {&game::GameOver::Next, &game::GameOver::MainMenu}) {
        arrive(1, 1);
        (e->at("Result").component<game::GameOver>().*handler)();
        EXPECT_TRUE(shown("Result/Loading"));
        EXPECT_EQ(e.clicks("Result"), 1);
        EXPECT_TRUE(e->engine().scenes().loadPending());
        // Lets the pending load happen before the next handler's arrival.
        e->frames(1);
    }
}

TEST_F(GameOverTest, BackKeyDoesNothing) {
    arrive(1, 1);
    // Three seconds outlasts the longest button wait, 2 seconds, so a delayed exit would be
    // noticed.
    e.run("key tap escape\nwait 3\n");
    EXPECT_EQ(e->engine().scenes().current(), "GameOver");
}

}  // namespace
}  // namespace tb
