// Taps and drags land on what a finger would touch: the topmost catching
// element, bubbling up to its button, clicked only when released over it.
#include "platform/engine/script.h"
#include "platform/driver/driver.h"
#include "platform/driver/ui_commands.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tb {
namespace {

// Pointer input goes in as driver script lines or straight through Input, and a click comes out as
// a number in Probe's hits. Each button's onClick calls Probe.Hit with its own number, so the list
// tells which buttons were clicked and in what order. The driver advances the engine by its
// callback, one sixtieth of a second a step, and writes the answers of `ui` commands to a text
// stream the tests can compare.
class Probe : public Script {
public:
    static const char* className() { return "Probe"; }
    static void describe(ScriptClass<Probe>& c) { c.method<&Probe::Hit>("Hit"); }
    std::vector<int> hits;
    // Noted at the moment of each hit, because `started` read after the run would be true even if
    // the click had come too early.
    std::vector<bool> startedAtHit;
    bool started = false;
    void start() override { started = true; }
    void Hit(int n) {
        hits.push_back(n);
        startedAtHit.push_back(started);
    }
};

// Button 1: x 100-300, y 100-200, with a lock icon child over its left half.
// Button 2: x 400-600, y 100-200, under a full-size blocking overlay on its
// right half and a see-through overlay on its left half.
// Button 3: x 700-900, under a popup shrunk to nothing and an inactive panel.
// Button 4: x 100-300, y 300-400, not interactable.
const char* kScene = R"toml(
[[object]]
name = "Probe"
components = [{ type = "Probe" }]
[[object]]
name = "Canvas"
[[object]]
parent = "Canvas"
name = "B1"
components = [{ type = "RectTransform", anchorMin = [0, 0], anchorMax = [0, 0], offsetMin = [100, 100], offsetMax = [300, 200] },
              { type = "Image" }, { type = "Button", onClick = "@/Probe:Probe.Hit(1)" }]
[[object]]
parent = "Canvas/B1"
name = "Lock"
components = [{ type = "RectTransform", anchorMin = [0, 0], anchorMax = [0.5, 1] }, { type = "Image" }]
[[object]]
parent = "Canvas"
name = "B2"
components = [{ type = "RectTransform", anchorMin = [0, 0], anchorMax = [0, 0], offsetMin = [400, 100], offsetMax = [600, 200] },
              { type = "Image" }, { type = "Button", onClick = "@/Probe:Probe.Hit(2)" }]
[[object]]
parent = "Canvas"
name = "Blocker"
components = [{ type = "RectTransform", anchorMin = [0, 0], anchorMax = [0, 0], offsetMin = [500, 0], offsetMax = [1280, 720] },
              { type = "Image" }]
[[object]]
parent = "Canvas"
name = "Glass"
components = [{ type = "RectTransform", anchorMin = [0, 0], anchorMax = [0, 0], offsetMin = [400, 0], offsetMax = [500, 720] },
              { type = "Image", raycastTarget = false }]
[[object]]
parent = "Canvas"
name = "B3"
components = [{ type = "RectTransform", anchorMin = [0, 0], anchorMax = [0, 0], offsetMin = [700, 500], offsetMax = [900, 600] },
              { type = "Image" }, { type = "Button", onClick = "@/Probe:Probe.Hit(3)" }]
[[object]]
parent = "Canvas"
name = "Shrunk Popup"
scale = [0, 0, 0]
components = [{ type = "RectTransform", anchorMin = [0, 0], anchorMax = [0, 0], offsetMin = [700, 500], offsetMax = [900, 600] },
              { type = "Image" }]
[[object]]
parent = "Canvas"
name = "Hidden Panel"
active = false
components = [{ type = "Image" }]
[[object]]
parent = "Canvas"
name = "B4"
components = [{ type = "RectTransform", anchorMin = [0, 0], anchorMax = [0, 0], offsetMin = [100, 300], offsetMax = [300, 400] },
              { type = "Image" }, { type = "Button", interactable = false, onClick = "@/Probe:Probe.Hit(4)" }]
)toml";

class PointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The commands must be known to the driver before run() gives it a script.
        addUiCommands(driver);
        engine.loadText(kScene);
        // Lets the scripts start, so that tests other than the new-scene one begin with a settled
        // scene.
        engine.frames(1);
    }
    // Returns all hits since the scene was loaded or the list was cleared, not just those of this
    // script. A script that fails shows up as a non-zero result, with the driver's output as the
    // message.
    std::vector<int> run(const std::string& script) {
        std::istringstream in(script);
        EXPECT_EQ(driver.run(in, "t.script"), 0) << out.str();
        return engine.at("Probe").component<Probe>().hits;
    }
    test::TestEngine engine{{false}, [](ScriptRegistry& r) { r.add<Probe>(); }};
    std::ostringstream out;
    // Declared last because it is built from the engine and the stream, which must exist before it
    // and be destroyed after it. The step length is the same in both places, so the driver's time
    // and the engine's agree.
    Driver driver{engine.engine(), out, 1.0f / 60.0f, [this] { engine->frame(1.0f / 60.0f); }};
};

TEST_F(PointerTest, TapClicksTheTopmostButtonUnderTheFinger) {
    struct Case {
        const char* tap;
        std::vector<int> hits;
        const char* why;
    };
    // Each row is one tap with the hits it should add. B1 spans 100-300 by 100-200, so 150 lies on
    // the lock, which covers its left half, 250 on the bare button, and 300 200 is exactly its far
    // corner. B2 is split at x 500 between the overlay that lets taps through and the one that
    // blocks.
    const Case cases[] = {
        {"tap 250 150", {1}, "on the button itself"},
        {"tap 150 150", {1}, "on its lock icon: the press reaches the button below"},
        {"tap 450 150", {2}, "through an overlay that catches nothing"},
        {"tap 550 150", {}, "a blocking overlay lies over the button"},
        {"tap 800 550", {3}, "a popup shrunk to nothing and a hidden panel do not block"},
        {"tap 200 350", {}, "not interactable"},
        {"tap 50 50", {}, "nothing there"},
        {"tap 300 200", {1}, "the rect's edge belongs to it"},
    };
    for (const Case& c : cases) {
        // Without this the hits of earlier rows would add up and fail the later ones.
        engine.at("Probe").component<Probe>().hits.clear();
        EXPECT_EQ(run(std::string(c.tap) + "\n"), c.hits) << c.tap << ": " << c.why;
    }
}

TEST_F(PointerTest, ATapInTheFirstFrameOfANewSceneReachesButtonsWhoseScriptsHaveStarted) {
    // Replaces the scene SetUp() had already run a frame of, so the new Probe has not started when
    // the tap is sent.
    engine.loadText(kScene);  // awake now; start in the scene's first frame
    EXPECT_EQ(run("tap 250 150\n"), std::vector<int>{1});
    EXPECT_EQ(engine.at("Probe").component<Probe>().startedAtHit, std::vector<bool>{true});
}

TEST_F(PointerTest, ReleaseClicksOnlyOverTheButtonThePressStartedOn) {
    // The hits are not cleared between the drags, so {1} three times over means the first drag
    // clicked and the other two added nothing. A click on release alone would have added 2 in the
    // second drag and another 1 in the third.
    EXPECT_EQ(run("drag 120 150 280 180 0.2\n"), std::vector<int>{1}) << "moving within the button";
    EXPECT_EQ(run("drag 250 150 450 150 0.2\n"), std::vector<int>{1}) << "dragged off to another button: no click";
    EXPECT_EQ(run("drag 50 50 250 150 0.2\n"), std::vector<int>{1}) << "dragged onto a button: no click";
}

TEST_F(PointerTest, AButtonThatGoesAwayDuringThePressIsNotClicked) {
    // A scripted tap would press and release in one go; here the button has to vanish in between,
    // so the input is fed by hand.
    Input& in = engine->input();
    in.pointerMove({250, 150});
    in.pointerButton(true);
    // The press must reach B1 while it is still active, or there would be no press to abandon.
    engine.frames(1);
    engine.at("Canvas/B1").setActive(false);
    in.pointerButton(false);
    engine.frames(1);
    EXPECT_TRUE(engine.at("Probe").component<Probe>().hits.empty());
}

TEST_F(PointerTest, UiCommandsTellWhereThingsAreAndWhatATapWouldTouch) {
    run("ui rect Canvas/B1/Lock\nui hit 150 150\nui hit 550 150\nui hit 50 50\n");
    // The lock's right edge is 200 because its anchors cover half of B1's 200 px width. A hit
    // names the element touched and then the button found above it; the blocker has no button, so
    // its line ends there. The whole stream is compared, so any extra output fails the test.
    EXPECT_EQ(out.str(),
              "rect Canvas/B1/Lock 100 100 200 200\n"
              "hit 150 150 Canvas/B1/Lock button Canvas/B1\n"
              "hit 550 150 Canvas/Blocker\n"
              "hit 50 50 nothing\n");
}

}  // namespace
}  // namespace tb
