// The result card over the game's own result scene: what a win earned, the
// best it set, a loss's count, and a damaged hand-over.
#include "level/level_table.h"
#include "menus/ResultCard.h"
#include "menus/chosen_character.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

// Ends in a slash so that a child's name can be appended to it directly.
constexpr const char* kWin = "Result/Panels/Win Panel/";

// Each test writes what a finished level leaves in the prefs, loads the result scene over it and
// reads back what the card shows and stores. One engine serves a whole test, so whatever a visit
// stores is still there at the next one.
class ResultCardTest : public ::testing::Test {
protected:
    PrefsStore& prefs() { return e->prefs(); }
    // Only writes the four keys. The card reads them when the scene comes up, so this has to run
    // before arrive(), and the values stay until they are overwritten.
    void handOver(int level, int target, int eaten, int secondsLeft) {
        prefs().setInt("LastLevel", level);
        prefs().setInt("LastTarget", target);
        prefs().setInt("LastEaten", eaten);
        prefs().setInt("LastSecondsLeft", secondsLeft);
    }
    // Condition 1 brings up the win panel and 2 the lose panel. LevelCondition is set again on
    // each visit because a win moves it on, from 3 to 4 for instance. The default character is the
    // first number in keys such as Stars_1_3; the second is the level.
    void arrive(int condition, int levelCondition, int character = 1) {
        prefs().setInt("Condition", condition);
        prefs().setInt("LevelCondition", levelCondition);
        game::chooseCharacter(character);
        e.loadScene("GameOver");
        e.frames(1);
    }
    std::string text(const std::string& path) { return e.at(path).component<Text>().text; }
    // A star counts as lit when its color equals the card's own earnedColor exactly, so restyling
    // the card does not break the count. Each child of the row must carry an Image.
    int litStars() {
        const game::ResultCard& card = e.at("Result").component<game::ResultCard>();
        GameObject& row = e.at(std::string(kWin) + "Earned Stars");
        int lit = 0;
        for (int i = 0; i < row.childCount(); ++i) lit += row.child(i).component<Image>().color == card.earnedColor;
        return lit;
    }
    bool newBestShown() { return e.at(std::string(kWin) + "New Best").activeSelf(); }
    test::TestEngine e;
};

TEST_F(ResultCardTest, AWinShowsWhatHappenedAndKeepsTheBest) {
    // lit is what this visit earned and storedStars the record after it. They part when a visit
    // falls short of the record: 30 seconds left lights one star while two stay stored.
    struct Visit {
        int secondsLeft;
        int lit;
        const char* timeLeft;
        const char* best;
        bool newBest;
        int storedStars;
    };
    // Level 3 gives 110 seconds: three stars from 79 left, two from 55.
    for (Visit v : {Visit{60, 2, "Time left 1:00", "Best 1:00 left", true, 2},
                    Visit{30, 1, "Time left 0:30", "Best 1:00 left", false, 2},
                    Visit{79, 3, "Time left 1:19", "Best 1:19 left", true, 3},
                    Visit{55, 2, "Time left 0:55", "Best 1:19 left", false, 3}}) {
        handOver(3, 5, 5, v.secondsLeft);
        // The order of the visits matters, as each is measured against the best left by those
        // before it: 60 sets it, 30 leaves it, 79 raises it and 55 leaves it again.
        arrive(1, 3);
        EXPECT_EQ(text(std::string(kWin) + "Eaten"), "Eaten 5 of 5");
        EXPECT_EQ(text(std::string(kWin) + "Time Left"), v.timeLeft);
        EXPECT_EQ(text(std::string(kWin) + "Best"), v.best);
        EXPECT_EQ(litStars(), v.lit) << v.secondsLeft;
        EXPECT_EQ(newBestShown(), v.newBest) << v.secondsLeft;
        EXPECT_EQ(prefs().getInt("Stars_1_3"), v.storedStars) << v.secondsLeft;
    }
    EXPECT_EQ(prefs().getInt("Best_1_3"), 79);
    EXPECT_EQ(prefs().getInt("LevelCondition"), 4) << "the result script's own progress is untouched";
}

TEST_F(ResultCardTest, ADamagedHandOverShowsNothingEarnedAndStoresNothing) {
    struct Case {
        int level, target, eaten, secondsLeft;
        const char* eatenText;
    };
    // With only the seconds out of range (negative, or 111 of level 3's 110) the eaten count still
    // shows; a bad level or an impossible count blanks that too. The smallest int is written as a
    // subtraction because 2147483648 does not fit an int.
    for (Case c : {Case{3, 5, 5, -1, "Eaten 5 of 5"}, Case{3, 5, 5, 111, "Eaten 5 of 5"},
                   Case{3, 5, 5, -2147483647 - 1, "Eaten 5 of 5"}, Case{0, 5, 5, 50, ""}, Case{-3, 5, 5, 50, ""},
                   Case{3, 5, 9, 50, ""}, Case{3, 0, 0, 50, ""}, Case{3, 5, -1, 50, ""}}) {
        handOver(c.level, c.target, c.eaten, c.secondsLeft);
        arrive(1, 3);
        EXPECT_EQ(text(std::string(kWin) + "Eaten"), c.eatenText) << c.level << " " << c.eaten << " " << c.secondsLeft;
        EXPECT_EQ(text(std::string(kWin) + "Time Left"), "");
        EXPECT_EQ(text(std::string(kWin) + "Best"), "");
        EXPECT_EQ(litStars(), 0);
        EXPECT_FALSE(newBestShown());
        // A damaged hand-over must not keep the player from going on to the next level.
        EXPECT_TRUE(e.at(std::string(kWin) + "Next").activeSelf());
    }
    // Asks for the key itself, since a stored zero would also be wrong here.
    for (const char* key : {"Stars_1_3", "Best_1_3", "Stars_1_0", "Best_1_0"}) EXPECT_FALSE(prefs().hasKey(key)) << key;
    EXPECT_FALSE(e.loggedContaining("stopped"));
}

TEST_F(ResultCardTest, ALossShowsTheCountOfItsOwnLevelOnly) {
    handOver(4, 6, 2, -1);
    arrive(2, 4);
    EXPECT_EQ(text("Result/Panels/Lose Panel/Eaten"), "Eaten 2 of 6");
    // LastLevel still holds 4 from the hand-over above, so it no longer matches the level being
    // shown.
    arrive(2, 5);  // a hand-over from another level
    EXPECT_EQ(text("Result/Panels/Lose Panel/Eaten"), "");
    EXPECT_FALSE(prefs().hasKey("Stars_1_4"));
}

TEST_F(ResultCardTest, EveryLevelsThresholdsLieWithinItsTimeAndThreeStarsAskMore) {
    // Neither a win nor a loss: the scene is loaded only to get at the card, whose thresholds are
    // then asked for directly. For level 3 the chain reads 0 < 55 < 79 <= 110.
    arrive(0, 1);
    const game::ResultCard& card = e.at("Result").component<game::ResultCard>();
    for (int level = 1; level <= 25; ++level) {
        const game::StarThresholds t = card.thresholdsFor(level);
        EXPECT_GT(t.twoStars, 0) << "level " << level;
        EXPECT_GT(t.threeStars, t.twoStars) << "level " << level;
        EXPECT_LE(t.threeStars, game::levelRow(level).timeLimit) << "level " << level;
    }
}

}  // namespace
}  // namespace tb
