// The 3D level board: picks by a ray from the main camera, the hover marker
// that enables presses, and the board's ways out.
#include "menu_scenes.h"

#include "menus/LevelSelection.h"
#include "platform/physics/collider.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text_mesh.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

namespace tb {
namespace {

// Camera 10 units in front of the board, looking at it; levels in a row at
// y 1, the board's buttons at y -3.
std::string boardScene() {
    // A plain raw string, so braces are single here, unlike in the formatted parts below. The
    // marker is parked at y = 20, touching nothing until a test moves it. The dialog starts
    // visible and with a text, so that hiding and clearing it can be observed.
    std::string s = R"toml(
[[object]]
name = "Camera"
tag = "MainCamera"
position = [0, 0, -10]
components = [{ type = "Camera", fieldOfView = 60 }]
[[object]]
name = "Board"
components = [{ type = "LevelSelection", leftButton = "@/Left", rightButton = "@/Right", Levels = ["@/L1", "@/L2", "@/L3"], RaceLeftText = "@/Dialog Text:TextMesh", backButton = "@/Back", nextButton = "@/Next", loading = "@/Board/Loading", lockDialog = "@/Lock Dialog", lockDialogOkButton = "@/Ok", clickButton = "click" }, { type = "AudioSource" }]
[[object]]
parent = "Board"
name = "Loading"
active = false
[[object]]
name = "Marker"
tag = "ttr"
position = [0, 20, 0]
components = [{ type = "SphereCollider", radius = 0.8 }, { type = "Rigidbody", useGravity = false, isKinematic = true }]
[[object]]
name = "Lock Dialog"
[[object]]
name = "Dialog Text"
components = [{ type = "TextMesh", text = "Win level 2 first" }]
)toml";
    // Three icons under the dialog's text, which the Ok button is expected to switch off along
    // with it.
    for (int i = 0; i < 3; ++i)
        s += fmt::format(
            "[[object]]\nparent = \"Dialog Text\"\nname = \"S{}\"\ncomponents = [{{ type = \"SpriteRenderer\", sprite = \"lock\" }}]\n",
            i);
    // Centres at x = -4, 0 and 4. A box of 1.5 at scale 2 is 3 units wide, so L1 reaches from -5.5
    // to -2.5 and L2 from -1.5 to 1.5. Each gets a "Lock" child whose active state tells whether
    // the level is locked.
    for (int i = 0; i < 3; ++i)
        s += fmt::format(
            "[[object]]\nname = \"L{0}\"\nposition = [{1}, 1, 0]\nscale = [2, 2, 2]\n"
            "components = [{{ type = \"BoxCollider\", isTrigger = true, size = [1.5, 1.5, 1.5] }}, {{ type = \"col\" }}]\n"
            "[[object]]\nparent = \"L{0}\"\nname = \"Lock\"\n",
            i + 1, -4 + 4 * i);
    // tapButton() repeats these x positions, so a button moved here has to be moved there too.
    const struct {
        const char* name;
        int x;
    } buttons[] = {{"Back", -4}, {"Left", -2}, {"Ok", 0}, {"Right", 2}, {"Next", 4}};
    for (const auto& b : buttons)
        s += fmt::
            format("[[object]]\nname = \"{}\"\nposition = [{}, -3, 0]\ncomponents = [{{ type = \"BoxCollider\" }}]\n",
                   b.name, b.x);
    return s;
}

// Where a board point at z 0 appears on the reference screen.
std::string tapAt(float x, float y) {
    // The view is 60 degrees high, so from 10 units away its upper half spans 10 * tan(30), about
    // 5.77 units, over 360 pixels: some 62.35 pixels per unit.
    const float pixelsPerUnit = 360.0f / (10.0f * std::tan(glm::radians(30.0f)));
    // Screen y grows downwards, hence the minus. The first level at (-4, 1) lands near pixel (391,
    // 298).
    return fmt::format("tap {} {}\n", 640.0f + x * pixelsPerUnit, 360.0f - y * pixelsPerUnit);
}
// Levels count from 1, so n = 1 gives x = -4 and n = 3 gives 4.
std::string tapLevel(int n) { return tapAt(-4.0f + 4.0f * static_cast<float>(n - 1), 1.0f); }
std::string tapButton(const char* name) {
    const std::string n = name;
    // Any name not listed falls through to the position of Next, so a misspelt name would press
    // that button.
    const float x = n == "Back" ? -4.0f : n == "Left" ? -2.0f : n == "Ok" ? 0.0f : n == "Right" ? 2.0f : 4.0f;
    return tapAt(x, -3.0f);
}

// The hover flag is static and outlives scenes and engines. Clearing it before and after each test
// stops one test's hover from enabling presses in another.
class LevelBoardTest : public ::testing::Test {
protected:
    void SetUp() override { game::LevelSelection::flag = false; }
    void TearDown() override { game::LevelSelection::flag = false; }
    // The count must be stored before the load, as the board reads it on starting. Zero leaves the
    // key unwritten, as on a fresh install.
    void open(int unlocked = 0) {
        if (unlocked) prefs().setInt("UnlockedLevel", unlocked);
        e->loadText(boardScene(), "Board");
        e->frames(1);
    }
    PrefsStore& prefs() { return e->engine().prefs(); }
    game::LevelSelection& board() { return e->at("Board").component<game::LevelSelection>(); }
    std::string scene() { return e->engine().scenes().current(); }
    // Runs two frames after the move, so that contacts begun or ended by it have taken effect
    // before the caller checks.
    void moveMarker(float x, float y) {
        e->at("Marker").setPosition({x, y, 0.0f});
        e->frames(2);
    }
    test::MenuEngine e;
};

TEST_F(LevelBoardTest, StartUnlocksTheFirstCharactersLevelsAndNeverLowersTheCount) {
    struct Case {
        int stored;  // 0: fresh install
        int count;
        int open;  // level objects without their lock icon
    };
    // A fresh install is raised to 1. A stored 4 stays 4 although the board has three levels, so
    // just 3 locks are open.
    for (Case c : {Case{0, 1, 1}, Case{2, 2, 2}, Case{4, 4, 3}}) {
        test::MenuEngine fresh;
        if (c.stored) fresh->engine().prefs().setInt("UnlockedLevel", c.stored);
        // A value other than 0, so the reset on start can be seen.
        fresh->engine().prefs().setInt("racer", 9);
        fresh->loadText(boardScene(), "Board");
        fresh->frames(1);
        EXPECT_EQ(fresh->engine().prefs().getInt("UnlockedLevel"), c.count);
        // The default of -1 tells a stored 0 from a missing key.
        EXPECT_EQ(fresh->engine().prefs().getInt("racer", -1), 0);
        int open = 0;
        // The negated bool adds 1 for each level whose lock is hidden.
        for (const char* l : {"L1", "L2", "L3"}) open += !fresh->at(std::string(l) + "/Lock").activeSelf();
        EXPECT_EQ(open, c.open) << "UnlockedLevel " << c.stored;
        EXPECT_EQ(fresh->at("Board").component<game::LevelSelection>().unlockLevelNum, c.count);
    }
}

TEST_F(LevelBoardTest, HoverMarkerGrowsTheLevelAndLeavingAnyLevelClearsTheFlag) {
    open();
    moveMarker(-4, 1);
    EXPECT_TRUE(game::LevelSelection::flag);
    EXPECT_EQ(e->at("L1").localScale(), glm::vec3(3.0f));
    // The marker's radius of 0.8 makes it span -2.8 to -1.2, which overlaps L1's right edge at
    // -2.5 and L2's left edge at -1.5.
    moveMarker(-2, 1);  // inside both
    EXPECT_EQ(e->at("L2").localScale(), glm::vec3(3.0f));
    // Now it spans -0.8 to 0.8, clear even of the enlarged L1, whose edge is at -1.75. The flag is
    // one value for all levels, not a count of contacts, so leaving L1 clears it while L2 is still
    // hovered and enlarged.
    moveMarker(0, 1);  // left the first while still inside the second
    EXPECT_FALSE(game::LevelSelection::flag);
    EXPECT_EQ(e->at("L1").localScale(), glm::vec3(2.0f));
    EXPECT_EQ(e->at("L2").localScale(), glm::vec3(3.0f));
}

TEST_F(LevelBoardTest, PressOnAnUnlockedLevelStartsItAtOnce) {
    open(2);
    // Hovering sets the flag; without it the press below would be ignored.
    moveMarker(0, 1);
    e.run(tapLevel(2));
    EXPECT_TRUE(e->logged("Level Number 2 is Clicked "));
    EXPECT_EQ(prefs().getInt("Level"), 2);
    EXPECT_EQ(prefs().getInt("LevelCondition"), 2);
    // No wait in between: a pick on the board loads at once, unlike the ways off it, which take a
    // tenth of a second.
    EXPECT_EQ(scene(), "Level1");
}

TEST_F(LevelBoardTest, PressOnALockedLevelStoresAndEnlargesButStartsNothingNorDoesNext) {
    open(2);
    // Set by hand, which enables presses without the marker's own enlargement affecting the scale
    // checked below.
    game::LevelSelection::flag = true;
    e.run(tapLevel(3));
    EXPECT_EQ(prefs().getInt("Level"), 3);
    EXPECT_EQ(prefs().getInt("LevelCondition"), 3);
    // The press sets a scale of its own, 2.5 by 2.5 with a depth of 0, unlike the hover's 3 on
    // each axis.
    EXPECT_EQ(e->at("L3").localScale(), glm::vec3(2.5f, 2.5f, 0.0f));
    EXPECT_EQ(board().levelNum, 3);
    // The locked level 3 is now the chosen one, and Next refuses it. One second is ten times the
    // usual delay, so a late load would show up.
    e.run(tapButton("Next") + "wait 1\n");
    EXPECT_EQ(scene(), "Board");
    EXPECT_FALSE(e->at("Board/Loading").activeSelf());
}

TEST_F(LevelBoardTest, PressesDoNothingWithoutTheFlagButReleasesStillCount) {
    open(3);
    // A tap is a press and a release. With the flag off, neither the level nor the page button
    // responds.
    e.run(tapLevel(2) + tapButton("Right") + "wait 1\n");
    EXPECT_FALSE(prefs().hasKey("Level"));
    EXPECT_EQ(board().pageNo, 1);
    EXPECT_EQ(scene(), "Board");
    // Back also reacts to the release, which needs no flag; the click sound belongs to the press.
    e.run(tapButton("Back"));
    EXPECT_TRUE(e->at("Board/Loading").activeSelf());
    EXPECT_EQ(e.clicks("Board"), 0) << "a release makes no click";
    e.expectLoadAfterClick("MainMenu", 0.1f);
}

TEST_F(LevelBoardTest, WaysOffTheBoardWaitATenthOfASecond) {
    struct Case {
        const char* how;
        std::string line;
        const char* to;
        int clicks;
    };
    // The clicks column tells the ways apart: just the press on Back makes a sound. The escape key
    // goes down and is not released, so holding it is enough. Next works with no level picked,
    // even on a fresh install.
    const Case cases[] = {
        {"back by press", tapButton("Back"), "MainMenu", 1},
        {"back key held", "key down escape\n", "MainMenu", 0},
        {"next", tapButton("Next"), "Level1", 0},
    };
    for (const Case& c : cases) {
        test::MenuEngine fresh;
        // Set before the load, which does not clear it, so the press on Back counts.
        game::LevelSelection::flag = true;
        fresh->loadText(boardScene(), "Board");
        fresh->frames(1);
        fresh.run(c.line);
        EXPECT_TRUE(fresh->at("Board/Loading").activeSelf()) << c.how;
        EXPECT_EQ(fresh.clicks("Board"), c.clicks) << c.how;
        fresh.expectLoadAfterClick(c.to, 0.1f);
    }
}

TEST_F(LevelBoardTest, PagesAreOnlyRecorded) {
    open();
    game::LevelSelection::flag = true;
    // The flag stays on after the tap, so the second page button works without setting it again.
    e.run(tapButton("Right"));
    EXPECT_EQ(board().pageNo, 2);
    e.run(tapButton("Left"));
    EXPECT_EQ(board().pageNo, 1);
}

TEST_F(LevelBoardTest, LockDialogOkHidesOnReleaseAndClearsOnPress) {
    open();
    // Hides the dialog but leaves its text and icons as they were.
    e.run(tapButton("Ok"));  // release only: the flag is off
    EXPECT_FALSE(e->at("Lock Dialog").activeSelf());
    EXPECT_EQ(e->at("Dialog Text").component<TextMesh>().text, "Win level 2 first");
    EXPECT_TRUE(e->at("Dialog Text/S0").component<SpriteRenderer>().enabled());

    // Shown again because the release above hid it; the second tap has to hide it anew.
    e->at("Lock Dialog").setActive(true);
    game::LevelSelection::flag = true;
    // With the flag on, the press half of the tap also empties the text and switches off the three
    // icons.
    e.run(tapButton("Ok"));
    EXPECT_FALSE(e->at("Lock Dialog").activeSelf());
    EXPECT_EQ(e->at("Dialog Text").component<TextMesh>().text, "");
    for (const char* s : {"S0", "S1", "S2"})
        EXPECT_FALSE(e->at(std::string("Dialog Text/") + s).component<SpriteRenderer>().enabled()) << s;
}

TEST_F(LevelBoardTest, RayAndHitAreKeptEachFrame) {
    open();
    e.run(tapLevel(1));
    ASSERT_TRUE(board().lastHit().has_value());
    // Compares addresses, so it has to be that very object and not one that merely looks alike.
    EXPECT_EQ(&board().lastHit()->collider->gameObject(), &e->at("L1"));
    // Pixel 20 is about 5.45 units above the centre, over the levels' top edge at 2.5 and below
    // the parked marker. The ray is still recorded while the earlier hit on L1 is dropped, so
    // lastHit() belongs to the latest ray.
    e.run("tap 640 20\n");  // above the board
    EXPECT_TRUE(board().lastRay().has_value());
    EXPECT_FALSE(board().lastHit().has_value());
}

}  // namespace
}  // namespace tb
