// The level panels and the character panel of "LevelSelection".
#include "menu_scenes.h"

#include "menus/CharacterSelection.h"
#include "menus/LevelSec.h"
#include "menus/chosen_character.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include <climits>

#include <algorithm>

namespace tb {
namespace {

// The scene is loaded and has run one frame before a test body starts, so tests that need other
// stored values set them afterwards and then open a panel or enter the scene again. The engine is
// a member, and gtest builds a new fixture object per test, so each test starts with its own.
class LevelSelectionTest : public ::testing::Test {
protected:
    void SetUp() override { e.enter("LevelSelection"); }
    PrefsStore& prefs() { return e->engine().prefs(); }
    bool shown(const std::string& path) { return e->at(path).activeInHierarchy(); }
    std::string panel(int v) { return "Canvas/Panel" + std::to_string(v); }
    // Level buttons 1..10 of a panel that are usable, each with its lock gone.
    int unlockedButtons(int v) {
        // child(0) has to be the lock: levelPanel in menu_scenes.cpp gives a level button the Lock
        // object as its single child. The lock check runs inside the count, so a button that is
        // open but still shows its lock fails here even when the total is right.
        int n = 0;
        for (int k = 1; k <= 10; ++k) {
            GameObject& b = e->at(panel(v) + "/Levels/L" + std::to_string(k));
            const bool open = b.component<Button>().interactable;
            EXPECT_EQ(open, !b.child(0).activeSelf()) << "lock icon of L" << k;
            n += open;
        }
        return n;
    }
    // Compares whole lines, which lets a test count a line that is just "a" without also counting
    // longer lines that contain the letter.
    long logCount(const std::string& line) {
        auto lines = e->logLines();
        return std::count(lines.begin(), lines.end(), line);
    }
    game::LevelSec& levelSec(int v) { return e->at(panel(v)).component<game::LevelSec>(); }
    test::MenuEngine e;
};

TEST_F(LevelSelectionTest, CharacterPanelShowsFirstWithEveryLevelPanelHidden) {
    EXPECT_TRUE(shown("Canvas/Characters"));
    for (int v = 0; v < 3; ++v) EXPECT_FALSE(shown(panel(v)));
    EXPECT_FALSE(prefs().hasKey("UnlockedLevel")) << "nothing is stored before a panel shows";
}

TEST_F(LevelSelectionTest, FreshInstallStoresOneEverywhereAndUnlocksTheFirstLevel) {
    e.run("click Canvas/Characters/Pick1\n");
    EXPECT_TRUE(shown(panel(1)));
    EXPECT_FALSE(shown("Canvas/Characters"));
    // Character 1 alone was picked, yet the counters of all three characters are expected to hold
    // 1 afterwards.
    for (const char* key : {"UnlockedLevel", "UnlockedLevelM", "UnlockedLevelC"})
        EXPECT_EQ(prefs().getInt(key), 1) << key;
    EXPECT_EQ(unlockedButtons(1), 1);
}

TEST_F(LevelSelectionTest, PanelUnlocksItsCharactersCountAndLogsPerCharacter) {
    // a and b are the expected numbers of log lines reading exactly "a" and "b". Opening panel 1
    // with a count of 3 writes three of the first, panel 2 with 5 writes five of the second, and
    // panel 0 writes neither.
    struct Case {
        int value;
        int count;
        int unlocked;
        long a, b;
    };
    for (Case c : {Case{0, 3, 3, 0, 0}, Case{1, 3, 3, 3, 0}, Case{2, 5, 5, 0, 5}, Case{0, 12, 10, 0, 0}}) {
        // A separate engine per case keeps the exact log counts apart: with a shared log, the
        // three "a" lines of panel 1 would still be there when panel 2 expects none.
        test::MenuEngine fresh;
        fresh->engine().prefs().setInt(std::string(c.value == 0   ? "UnlockedLevel"
                                                   : c.value == 1 ? "UnlockedLevelM"
                                                                  : "UnlockedLevelC"),
                                       c.count);
        fresh.enter("LevelSelection");
        fresh.run("click Canvas/Characters/Pick" + std::to_string(c.value) + "\n");
        int n = 0;
        for (int k = 1; k <= 10; ++k)
            n += fresh->at(panel(c.value) + "/Levels/L" + std::to_string(k)).component<Button>().interactable;
        EXPECT_EQ(n, c.unlocked) << "panel " << c.value << " count " << c.count;
        auto lines = fresh->logLines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "a"), c.a) << "panel " << c.value;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "b"), c.b) << "panel " << c.value;
        // The stored count is kept as it is, even past the last button: 12 opens the ten buttons
        // there are, while unlockLevelNum stays 12.
        EXPECT_EQ(fresh->at(panel(c.value)).component<game::LevelSec>().unlockLevelNum, c.count);
    }
}

TEST_F(LevelSelectionTest, UnlockedLevelStartsAfterTwoSecondsAndALockedOneOnlyStoresLevel) {
    prefs().setInt("UnlockedLevel", 5);
    e.run("click Canvas/Characters/Pick0\n");
    levelSec(0).Level6();  // its button is locked; the handler itself still runs
    EXPECT_EQ(prefs().getInt("Level"), 6);
    EXPECT_EQ(e.clicks(panel(0)), 1);
    EXPECT_FALSE(shown("Canvas/Loading"));
    // Three seconds is longer than the two-second wait before a level starts, so a load set off by
    // the locked level would have happened by now.
    e->seconds(3.0f);
    EXPECT_EQ(e->engine().scenes().current(), "LevelSelection");
    EXPECT_FALSE(prefs().hasKey("LevelCondition"));

    // adRequests is a running total over the log, so the test compares against the number just
    // before the click.
    const int hidden = e.adRequests(e.kBannerHidden);
    e.run("click Canvas/Panel0/Levels/L4\n");
    EXPECT_EQ(e.adRequests(e.kBannerHidden), hidden + 1) << "the banner goes before the wait";
    EXPECT_EQ(prefs().getInt("Level"), 4);
    EXPECT_TRUE(shown("Canvas/Loading"));
    EXPECT_FALSE(prefs().hasKey("LevelCondition")) << "stored only after the wait";
    e.expectLoadAfterClick("Level1", 2.0f);
    EXPECT_EQ(prefs().getInt("LevelCondition"), 4);
}

TEST_F(LevelSelectionTest, LevelSelectedIgnoresTheLockAndTheSecondClickWithinTheWaitWins) {
    // Seven is bound to LevelSelected(7), while the L buttons call Level1 to Level10. On a fresh
    // store the count is 1, so level 7 is well past what is unlocked.
    e.run("click Canvas/Characters/Pick0\nclick Canvas/Panel0/Seven\n");
    EXPECT_EQ(prefs().getInt("Level"), 7);
    EXPECT_TRUE(shown("Canvas/Loading"));
    e.expectLoadAfterClick("Level1", 2.0f);
    EXPECT_EQ(prefs().getInt("LevelCondition"), 7) << "level 7 starts although only level 1 is unlocked";

    // The store outlives the scene: LevelCondition still holds 7 from the first half, so the 1
    // expected at the end must have been written during this visit.
    e.enter("LevelSelection");
    e.run("click Canvas/Characters/Pick0\nclick Canvas/Panel0/Seven\n");
    e->seconds(1.0f);
    e.run("click Canvas/Panel0/Levels/L1\n");
    EXPECT_EQ(prefs().getInt("Level"), 1);
    // One of the two seconds has passed since the first click, so about one second of frames
    // remains. Had the second click restarted the wait, the count would be about twice the upper
    // bound. The level stored at the end is still the newer choice, not the one made when the wait
    // began.
    const int frames = e.framesUntilScene("Level1");
    EXPECT_GE(frames, 58) << "the first click's wait ends the scene";
    EXPECT_LE(frames, 61);
    EXPECT_EQ(prefs().getInt("LevelCondition"), 1) << "the level clicked last";
}

TEST_F(LevelSelectionTest, AdIsScheduledOncePerSceneVisitAndNotWhenAdsAreRemoved) {
    e.run("click Canvas/Characters/Pick0\n");
    // The two waits bracket the 0.3 s delay: nothing may be logged after 0.25 s, and the ad must
    // be there after a further 0.1 s, at 0.35 s.
    e->seconds(0.25f);
    EXPECT_EQ(logCount("Level Ad Showed"), 0) << "0.3 s after the first showing";
    e->seconds(0.1f);
    EXPECT_EQ(logCount("Level Ad Showed"), 1);
    EXPECT_EQ(e.adRequests(e.kMainMenuAd), 1);
    e.run("click Canvas/Panel0/Back\n");
    EXPECT_TRUE(shown("Canvas/Characters"));
    EXPECT_FALSE(shown(panel(0)));
    EXPECT_EQ(e.clicks(panel(0)), 1);
    e.run("click Canvas/Characters/Pick0\n");
    // A full second leaves ample time for another 0.3 s delay, so an unchanged count means no
    // second ad was scheduled.
    e->seconds(1.0f);
    EXPECT_EQ(logCount("Level Ad Showed"), 1) << "no second ad on the same visit";
    EXPECT_EQ(unlockedButtons(0), 1) << "unlocked as before";

    // The purchase is stored before the scene is entered again. Log lines from the first visit
    // remain, which is why the counts below are compared with earlier ones or stay at 1.
    prefs().setInt("UnlockRemoveAds", 1);
    e.enter("LevelSelection");  // a new visit
    const long ads = logCount("Level Ad Showed");
    const int hidden = e.adRequests(e.kBannerHidden);
    e.run("click Canvas/Characters/Pick0\n");
    e->seconds(1.0f);
    EXPECT_EQ(logCount("Level Ad Showed"), ads);
    EXPECT_EQ(e.adRequests(e.kMainMenuAd), 1);
    e.run("click Canvas/Panel0/Levels/L1\n");
    EXPECT_EQ(e.adRequests(e.kBannerHidden), hidden + 1) << "the banner is still hidden when a level starts";
}

TEST_F(LevelSelectionTest, LevelUnlockAddRaisesTheFirstCharacterAndUnlocksThroughItsContainer) {
    // The two counters differ so that the test can tell which one moves. The button sits on panel
    // 1, but the first character's counter goes from 2 to 3, and UnlockedLevelM stays at 1. Panel
    // 1 then opens three buttons, following the raised counter and not its own character's.
    prefs().setInt("UnlockedLevel", 2);
    prefs().setInt("UnlockedLevelM", 1);
    e.run("click Canvas/Characters/Pick1\nclick Canvas/Panel1/Unlock\n");
    EXPECT_EQ(prefs().getInt("UnlockedLevel"), 3);
    EXPECT_EQ(prefs().getInt("UnlockedLevelM"), 1);
    EXPECT_EQ(prefs().getInt("unlockleveladd"), 1);
    EXPECT_EQ(levelSec(1).unlockLevelNum, 3);
    EXPECT_EQ(unlockedButtons(1), 3);
}

TEST_F(LevelSelectionTest, LevelUnlockAddAtTheLargestCountStaysThere) {
    // Adding one to INT_MAX overflows a signed int, which is undefined behaviour in C++, so the
    // handler has to stop at the limit.
    prefs().setInt("UnlockedLevel", INT_MAX);
    e.run("click Canvas/Characters/Pick1\nclick Canvas/Panel1/Unlock\n");
    EXPECT_EQ(prefs().getInt("UnlockedLevel"), INT_MAX);
}

TEST_F(LevelSelectionTest, BackKeyLeavesForTheMainMenuAtOnceFromEitherScreen) {
    e.run("key down escape\n");
    EXPECT_EQ(e->engine().scenes().current(), "MainMenu") << "character panel";
    e.enter("LevelSelection");
    // Escape was pressed in the first half and not released. Letting it go first makes the next
    // key down a new press.
    e.run("key up escape\nclick Canvas/Characters/Pick2\nkey down escape\n");
    EXPECT_EQ(e->engine().scenes().current(), "MainMenu") << "level panel";
}

TEST_F(LevelSelectionTest, PickStoresTheCharacterAndOpensItsPanelEachTime) {
    e.run("click Canvas/Characters/Pick1\n");
    EXPECT_EQ(game::chosenCharacter(), 1);
    EXPECT_TRUE(e->logged("Character no  1"));
    EXPECT_EQ(e.clicks("Canvas/Characters"), 1);
    // Picking hides the character panel, so the way to a second pick leads through the level
    // panel's Back button.
    e.run("click Canvas/Panel1/Back\nclick Canvas/Characters/Pick2\n");
    EXPECT_EQ(game::chosenCharacter(), 2);
    EXPECT_TRUE(shown(panel(2)));
    EXPECT_FALSE(shown(panel(1)));
}

TEST_F(LevelSelectionTest, PickWithoutAPanelStoresTheNumberLogsAndOpensNothing) {
    // The scene's levelSelection list has three entries, 0 to 2, so 3 is the first index past its
    // end. The choice is stored even though there is no panel to open.
    e.run("click Canvas/Characters/Pick3\n");
    EXPECT_EQ(game::chosenCharacter(), 3);
    EXPECT_TRUE(e->loggedContaining("character 3 has no level panel"));
    EXPECT_TRUE(shown("Canvas/Characters"));
    for (int v = 0; v < 3; ++v) EXPECT_FALSE(shown(panel(v)));
}

TEST_F(LevelSelectionTest, PopupsShrinkToNothingInHalfASecond) {
    e.run("click Canvas/Characters/Buy Angry\n");
    e->seconds(0.25f);
    // Half the time gives about half the size, so the shrinking is even; the tolerance leaves room
    // for a frame or so. The end value is compared exactly, so the last step has to land on zero
    // itself.
    EXPECT_NEAR(e->at("Canvas/Characters/Angry").localScale().x, 0.5f, 0.05f);
    e->seconds(0.25f);
    EXPECT_EQ(e->at("Canvas/Characters/Angry").localScale(), glm::vec3(0.0f));
    EXPECT_TRUE(shown("Canvas/Characters/Angry")) << "shrunk, still active";
    EXPECT_EQ(e->at("Canvas/Characters/Hungry").localScale(), glm::vec3(1.0f));

    // Cross shrinks all four popups, including Angry, which is already at zero and has to stay
    // there.
    e.run("click Canvas/Characters/Cross\n");
    e->seconds(0.5f);
    for (const char* p : {"Angry", "Hungry", "Monster", "Crocodile"})
        EXPECT_EQ(e->at(std::string("Canvas/Characters/") + p).localScale(), glm::vec3(0.0f)) << p;
}

TEST_F(LevelSelectionTest, BackWaitsTwoSecondsUnlessTheBackKeyOvertakesIt) {
    e.run("click Canvas/Characters/Back\n");
    EXPECT_TRUE(shown("Canvas/Loading"));
    EXPECT_EQ(e.clicks("Canvas/Characters"), 1);
    e.expectLoadAfterClick("MainMenu", 2.0f);

    e.enter("LevelSelection");
    e.run("click Canvas/Characters/Back\nwait 0.5\nkey down escape\n");
    EXPECT_EQ(e->engine().scenes().current(), "MainMenu");
    // The first half took about 2 s and the second waits 0.5 s, roughly 2.5 s together. A second
    // full wait would bring the clock past 4 s, so staying under 3 shows the key did not wait for
    // it.
    EXPECT_LT(e->engine().clock().time(), 3.0);
}

}  // namespace
}  // namespace tb
