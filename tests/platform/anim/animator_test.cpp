// Controllers as data: parameters, driven values, transitions, the root-motion
// hook after each evaluation, and the clip player's cross-fades.
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/anim/controller.h"
#include "platform/engine/script.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <ostream>

namespace tb {
namespace {

// Plays controllers written as text through an Animator and checks which state it is in, what its
// parameters read and when scripts get their root-motion call. The swimmer below serves the state
// test, which steps evaluate() by hand; the root-motion tests run whole engine frames and count
// calls with two small scripts. Broken controller texts must be refused with a telling message.
// The clip player is tested apart from controllers, by the weights of its clips during a fade.
const char* kSwimmer = R"(
[[parameter]]
name = "Speed"
[[parameter]]
name = "Swim"
type = "bool"
[[parameter]]
name = "Attack"
type = "trigger"
[[state]]
name = "Idle"
length = 1.0
[state.drive]
Speed = 0.5
[[state]]
name = "Swim"
length = 2.0
[state.drive]
Speed = [[0.0, 1.0], [1.0, 3.0], [2.0, 1.0]]
[[state]]
name = "Bite"
length = 0.5
loop = false
[[transition]]
from = "*"
to = "Bite"
when = "Attack"
[[transition]]
from = "Idle"
to = "Swim"
when = "Swim"
[[transition]]
from = "Swim"
to = "Idle"
when = "!Swim"
[[transition]]
from = "Bite"
to = "Idle"
when = "end"
)";

// A failed parse is recorded as a test failure and gives null, so value() is only called on a good
// result.
std::shared_ptr<const AnimatorController> parsed(const char* text) {
    Result<AnimatorController> r = parseAnimatorController(text, "test");
    EXPECT_TRUE(r.ok()) << r.error();
    return r.ok() ? std::make_shared<const AnimatorController>(r.value()) : nullptr;
}

// Counts root-motion calls and the frame time each one saw.
class MoveProbe : public Script {
public:
    // The name by which scene texts and registry().find() ask for this script.
    static const char* className() { return "MoveProbe"; }
    static void describe(ScriptClass<MoveProbe>&) {}
    int calls = 0;
    float seenTime = 0.0f;
    std::string seenState;
    void onAnimatorMove() override {
        ++calls;
        // A running total, not the last frame's time: three frames of 0.02 s make 0.06, and a
        // paused frame adds 0.
        seenTime += deltaTime();
        // Read inside the hook, so it shows the state the animator is in when the root-motion call
        // arrives.
        seenState = self().component<Animator>().currentStateName();
    }
};

// On its first root-motion call, adds a MoveProbe to its own object.
class MoveAdder : public Script {
public:
    static const char* className() { return "MoveAdder"; }
    static void describe(ScriptClass<MoveAdder>&) {}
    int calls = 0;
    void onAnimatorMove() override {
        // Only the first call adds a probe; otherwise each frame would add one more. The lookup is
        // dereferenced unchecked, so MoveProbe has to be registered, as the fixture does.
        if (++calls == 1) world().addComponent(self(), *engine().registry().find("MoveProbe"));
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    // Both scripts are registered while the engine is built, before a test loads a scene text that
    // names them.
    test::TestEngine engine{{false}, [](ScriptRegistry& r) {
                                r.add<MoveProbe>();
                                r.add<MoveAdder>();
                            }};
    Animator& animatorAt(const char* path) { return engine.at(path).component<Animator>(); }
};

TEST_F(AnimatorTest, StatesDriveTheirParametersAndTransitionsFollowBoolsTriggersAndEnds) {
    engine.loadText(R"([[object]]
name = "A"
components = [{ type = "Animator" }])");
    Animator& a = animatorAt("A");
    a.setController(parsed(kSwimmer));
    // setController() enters the first state of the text and applies its driven values at once,
    // before any evaluate().
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(a.getFloat("Speed"), 0.5f);

    a.setBool("Swim", true);
    // Setting the bool changes nothing by itself; the transition is taken in the next evaluate().
    // That call's 0.1 s is not counted in the new state, which starts at 0.
    a.evaluate(0.1f);
    EXPECT_EQ(a.currentStateName(), "Swim");
    a.evaluate(0.5f);
    // 0.5 s into Swim lies midway between the keys 1.0 at 0 s and 3.0 at 1 s, which gives 2.0. Had
    // the 0.1 s before it counted, this would be 2.2.
    EXPECT_FLOAT_EQ(a.getFloat("Speed"), 2.0f);  // halfway up the curve
    a.evaluate(2.0f);                            // looped: 2.5 s is 0.5 s into the loop
    EXPECT_FLOAT_EQ(a.getFloat("Speed"), 2.0f);

    // The attack transition starts from "*", so it also applies in Swim, which has no such
    // transition of its own.
    a.setTrigger("Attack");
    a.evaluate(0.1f);
    EXPECT_EQ(a.currentStateName(), "Bite");
    EXPECT_FALSE(a.triggerSet("Attack")) << "the transition uses the trigger up";
    a.evaluate(0.3f);
    EXPECT_EQ(a.currentStateName(), "Bite");
    // Together with the step before, Bite has now run 0.6 s of its 0.5 s, and as it does not loop,
    // its "end" transition fires. Swim is still true, but this evaluate() stops in Idle rather
    // than going on to Swim.
    a.evaluate(0.3f);  // past its 0.5 s
    EXPECT_EQ(a.currentStateName(), "Idle");

    a.setBool("Swim", true);
    a.evaluate(0.1f);
    a.setBool("Swim", false);
    a.evaluate(0.1f);
    EXPECT_EQ(a.currentStateName(), "Idle");
    a.setFloat("Unknown", 3.0f);  // a name the controller lacks changes nothing
    EXPECT_FLOAT_EQ(a.getFloat("Unknown"), 0.0f);
}

TEST_F(AnimatorTest, RootMotionFollowsEachEvaluationOnlyForLiveScriptsAndAnimators) {
    engine.loadText(R"([[object]]
name = "A"
components = [{ type = "Animator", controller = '''
[[state]]
name = "Walk"
''' }, { type = "MoveProbe" }]
[[object]]
name = "B"
components = [{ type = "Animator", enabled = false, controller = '''
[[state]]
name = "Walk"
''' }, { type = "MoveProbe" }])");
    engine.frames(3, 0.02f);
    MoveProbe& a = engine.at("A").component<MoveProbe>();
    EXPECT_EQ(a.calls, 3);
    EXPECT_NEAR(a.seenTime, 0.06f, 1e-6f);
    EXPECT_EQ(a.seenState, "Walk");
    // The probe on B is enabled; it gets no call because its animator is disabled.
    EXPECT_EQ(engine.at("B").component<MoveProbe>().calls, 0);

    // The other way round from B: the animator stays live and only the script is disabled.
    a.setEnabled(false);
    engine.frames(1, 0.02f);
    EXPECT_EQ(a.calls, 3);

    a.setEnabled(true);
    // At time scale 0 the two frames still bring the count from 3 to 5, while the summed time
    // stays where it was.
    engine->clock().setTimeScale(0.0f);
    engine.frames(2, 0.02f);
    EXPECT_EQ(a.calls, 5) << "a paused game still evaluates";
    EXPECT_NEAR(a.seenTime, 0.06f, 1e-6f) << "with a frame time of 0";
}

TEST_F(AnimatorTest, RootMotionReachesComponentsAddedBetweenFramesAndDuringTheWalk) {
    engine.loadText(R"([[object]]
name = "A"
components = [{ type = "Animator", controller = '''
[[state]]
name = "Walk"
''' }, { type = "MoveAdder" }])");
    engine.frames(1, 0.02f);
    GameObject& a = engine.at("A");
    MoveProbe* added = a.getComponent<MoveProbe>();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->calls, 1) << "added by a hook of the same walk, it moves in that walk";

    engine.frames(1, 0.02f);
    // The object now has two probes: the one MoveAdder made in the first frame and this one, added
    // after two frames have run.
    engine->world().addComponent(a, *engine->registry().find("MoveProbe"));
    engine.frames(2, 0.02f);
    // 1 + 1 + 2 frames make four calls for MoveAdder, and also for the first probe, which was
    // already called in the frame that added it.
    EXPECT_EQ(a.component<MoveAdder>().calls, 4);
    EXPECT_EQ(added->calls, 4);
    // The second probe is found by walking the object's component ids and leaving out the first.
    // If there is none, the 0 stays and the check below fails.
    int later = 0;
    for (ComponentId id : a.componentIds())
        if (auto* p = dynamic_cast<MoveProbe*>(engine->world().component(id)); p && p != added) later = p->calls;
    EXPECT_EQ(later, 2) << "added between frames, it moves from the next frame";
}

// The name becomes part of the test's name, for which GoogleTest takes only letters, digits and
// underscores and wants no duplicates. The message is just a piece of the expected error, not its
// full text.
struct BadController {
    const char* name;
    const char* text;
    const char* message;
};
// Failures name the case rather than dump its bytes.
inline void PrintTo(const BadController& c, std::ostream* os) { *os << c.name; }

class BadControllers : public ::testing::TestWithParam<BadController> {};

TEST_P(BadControllers, AreRefusedWithAReason) {
    Result<AnimatorController> r = parseAnimatorController(GetParam().text, "bad.toml");
    // Stops the test if the text was accepted, as there would be no error to read below.
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find(GetParam().message), std::string::npos) << r.error();
}

// A driven value needs a float parameter, so a missing name and a bool give the same message. Two
// cases also expect the source name and line: the non-ASCII character stands on the third line of
// its text, the broken header on the first.
INSTANTIATE_TEST_SUITE_P(
    Controllers, BadControllers,
    ::testing::Values(
        BadController{"NoState", "[[parameter]]\nname = \"Speed\"\n", "at least one [[state]]"},
        BadController{"NonAsciiSyntax", "[[state]]\nname = \"A\"\n\xc2\xa1 = 1\n", "bad.toml:3: a non-ASCII character"},
        BadController{"DrivesAnUnknownParameter", "[[state]]\nname = \"A\"\n[state.drive]\nSpeed = 1.0\n",
                      "no float parameter"},
        BadController{
            "DrivesABool",
            "[[parameter]]\nname = \"Swim\"\ntype = \"bool\"\n[[state]]\nname = \"A\"\n[state.drive]\nSwim = 1.0\n",
            "no float parameter"},
        BadController{"UnknownTarget",
                      "[[state]]\nname = \"A\"\n[[transition]]\nfrom = \"A\"\nto = \"B\"\nwhen = \"end\"\n",
                      "unknown state"},
        BadController{
            "FloatCondition",
            "[[parameter]]\nname = \"Speed\"\n[[state]]\nname = \"A\"\n[[transition]]\nfrom = \"A\"\nto = \"A\"\nwhen = \"Speed\"\n",
            "cannot drive a transition"},
        BadController{
            "CurveOutOfOrder",
            "[[parameter]]\nname = \"S\"\n[[state]]\nname = \"A\"\n[state.drive]\nS = [[1.0, 0.0], [0.5, 1.0]]\n",
            "time order"},
        BadController{"BrokenToml", "[[state]\nname = 1", "bad.toml:1"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ClipPlayer, CrossFadesAtAFixedRateAndKeepsOneTarget) {
    test::TestEngine engine{{false}};
    engine.loadText(R"([[object]]
name = "Model"
components = [{ type = "ClipPlayer", clips = ["SlowSwim", "FastSwim", "LT"] }])");
    ClipPlayer& p = engine.at("Model").component<ClipPlayer>();
    EXPECT_FLOAT_EQ(p.weight("SlowSwim"), 1.0f) << "the first clip plays from the start";

    // A fade of 0.2 s moves the weights by 5 per second, so 0.1 s brings both clips to 0.5.
    p.crossFade("FastSwim", 0.2f);
    p.evaluate(0.1f);
    EXPECT_NEAR(p.weight("FastSwim"), 0.5f, 1e-6f);
    EXPECT_NEAR(p.weight("SlowSwim"), 0.5f, 1e-6f);
    // The fade has 0.1 s to go and must end after exactly that. Had the second call started a new
    // 0.2 s fade, FastSwim would not yet be at full weight.
    p.crossFade("FastSwim", 0.2f);  // asked again mid-fade: same rate, not a fresh start
    p.evaluate(0.1f);
    EXPECT_FLOAT_EQ(p.weight("FastSwim"), 1.0f);
    EXPECT_FLOAT_EQ(p.weight("SlowSwim"), 0.0f);
    EXPECT_EQ(p.target(), "FastSwim");
    EXPECT_FLOAT_EQ(p.fadeRemaining(), 0.0f);

    // An unknown clip is logged and leaves the current target in place.
    p.crossFade("Missing", 0.2f);
    EXPECT_TRUE(engine.loggedContaining("no clip named \"Missing\""));
    EXPECT_EQ(p.target(), "FastSwim");
}

}  // namespace
}  // namespace tb
