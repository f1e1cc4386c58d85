// The scene graph of the menus, row by row: trigger, loading object, wait
// (never a frame short) and target; then one road through it, by taps.
#include "menu_scenes.h"

#include "platform/prefs/prefs_store.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

struct Row {
    int number;
    const char* from;
    const char* before;   // driver lines that set the screen up
    const char* trigger;  // the driver line of the row
    const char* loading;  // shown by the trigger; nullptr: none to check
    float wait;
    const char* to;
};

const Row kRows[] = {
    {1, "Start", "", "click Go", nullptr, 0.0f, "MainMenu"},
    {2, "MainMenu", "", "click Menu/Play", "Menu/Loading", 2.0f, "LevelSelection"},
    {4, "LevelSelection", "", "key down escape", nullptr, 0.0f, "MainMenu"},
    {5, "LevelSelection", "", "click Canvas/Characters/Back", "Canvas/Loading", 2.0f, "MainMenu"},
    {7, "LevelSelection", "click Canvas/Characters/Pick0", "key down escape", nullptr, 0.0f, "MainMenu"},
    {9, "LevelSelection", "click Canvas/Characters/Pick0", "click Canvas/Panel0/Levels/L1", "Canvas/Loading", 2.0f,
     "Level1"},
    {16, "GameOver", "", "click Result/Main Menu", nullptr, 0.0f, "MainMenu"},
    {17, "GameOver", "", "click Result/Restart", "Result/Loading", 2.0f, "Level1"},
    {18, "GameOver", "prefs set Condition 1\nload GameOver\nframes 2", "click Result/Panels/Win/Next", nullptr, 0.0f,
     "Level1"},
};

TEST(MenuTransitions, EveryRowLoadsItsTargetAfterItsWait) {
    for (const Row& row : kRows) {
        SCOPED_TRACE("row " + std::to_string(row.number));
        test::MenuEngine e;
        e.enter(row.from);
        e.run(std::string(row.before) + "\n" + row.trigger + "\n");
        if (row.loading) {
            EXPECT_TRUE(e->at(row.loading).activeInHierarchy());
        }
        e.expectLoadAfterClick(row.to, row.wait);
        if (row.number == 1) {
            EXPECT_TRUE(e->logged("Main Menu"));
        }
        if (row.number == 2) {
            EXPECT_TRUE(e->logged("MainMenu Ad Showed"));
        }
    }
}

TEST(MenuTransitions, OneLevelsRoadByTaps) {
    test::MenuEngine e;
    PrefsStore& prefs = e->engine().prefs();
    e.enter("Start");
    EXPECT_EQ(e.run("wait 1\nprint scene\nclick Go\nprint scene\n"), "scene Start\nscene MainMenu\n")
        << "nothing happens until the loading bar calls";
    e.run("frames 1\ntap 650 325\nwait 2\n");  // Play
    EXPECT_EQ(e.run("print scene\n"), "scene LevelSelection\n");
    e.run("tap 350 325\n");  // the second character
    EXPECT_EQ(e.run("print active Canvas/Panel1\n"), "active Canvas/Panel1 true\n");
    e.run("tap 150 225\nwait 2\n");  // its level 1
    EXPECT_EQ(e.run("print scene\n"), "scene Level1\n");
    EXPECT_EQ(prefs.getInt("Level"), 1);
    EXPECT_EQ(prefs.getInt("LevelCondition"), 1);

    // The play scene ends the level with a win and hands over.
    e.run("prefs set Condition 1\nload GameOver\nframes 2\n");
    EXPECT_EQ(prefs.getInt("UnlockedLevelM"), 2) << "the second character's count";
    EXPECT_EQ(prefs.getInt("UnlockedLevel"), 1);
    EXPECT_EQ(prefs.getInt("LevelCondition"), 2);
    e.run("tap 950 525\n");  // Next
    EXPECT_EQ(e.run("print scene\n"), "scene Level1\n");
}

}  // namespace
}  // namespace tb
