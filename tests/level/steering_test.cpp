// The predator's steering: the stick's dead zone, swimming only inside the
// swim area, travel by the controller's speeds, depth easing, the return to
// the swim area, and the underwater button.
#include "level/SharkContoller.h"
#include "level/UserData.h"
#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"
#include "play_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <ostream>

namespace tb {
namespace {

using game::SharkContoller;
using game::UserData;

// Loads a one-predator scene into a test engine, moves the stick or the predator, and compares its
// position, yaw, animator flag and public controller fields with computed values. The fixture
// loads the scene and runs one frame, so a test begins with a predator that has already started.
// The tests then alternate between changing input or position and stepping, because effects are
// read only after a frame has run. Expected distances are a speed per second times kStep times the
// number of frames, so changing this constant also changes how far the predator gets. The selected
// character is static and shared between tests, so the fixture resets it on both sides.
constexpr float kStep = 0.02f;

// The swim area spans x in [-10, 10], its inner volume [-8, 8].
std::string sharkScene(float smoothing = 1.0f) {
    // Doubled braces come out as literal ones. The three single pairs are filled in order: start
    // height, animator controller text, smoothing. Starting at the surface height means depth
    // easing has nothing to do until the underwater button is pressed, so the travel tests measure
    // pure forward motion.
    return fmt::format(R"(
[[object]]
name = "Boundary"
components = [{{ type = "BoxCollider", isTrigger = true, size = [20.0, 40.0, 20.0] }}]
[[object]]
name = "Exit Boundary"
components = [{{ type = "BoxCollider", isTrigger = true, size = [16.0, 40.0, 16.0] }}]
[[object]]
name = "Bubbles"
active = false
[[object]]
name = "Dive Button"
components = [{{ type = "Image" }}]
[[object]]
name = "Shark"
position = [0.0, {}, 0.0]
components = [{{ type = "CapsuleCollider", radius = 0.5, height = 2.0, direction = 2 }}, {{ type = "Rigidbody" }},
  {{ type = "Animator", controller = '''{}''' }},
  {{ type = "SharkContoller", particle = "@/Bubbles", underWaterImage = "dive", attackImage = "bite", underWaterButton = "@/Dive Button", smoothing = {} }}]
)",
                       SharkContoller::kSurfaceHeight, test::kPredatorController, smoothing);
}

// GoogleTest builds a new fixture for each test, so the engine and scene start afresh; the static
// character selection does not, and needs the explicit resets.
class SteeringTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared before the load so the scene never starts with a character left by another test.
        // Travel overrides it after this setup and still gets that character's speed, so the
        // choice takes effect while frames run.
        UserData::selectedCharater = UserData::kNoCharacter;
        play->loadText(sharkScene());
        // This frame lets the contact with the swim area register; DeadZone asserts swimable
        // straight after it.
        step();
    }
    void TearDown() override { UserData::selectedCharater = UserData::kNoCharacter; }
    void step(int n = 1) { play->frames(n, kStep); }
    // Vertical comes first, then horizontal. The values hold until set again, so one call drives
    // many frames and a release needs stick(0, 0).
    void stick(float v, float h) {
        play->engine().input().setAxis("Vertical", v);
        play->engine().input().setAxis("Horizontal", h);
    }
    GameObject& shark() { return play->at("Shark"); }
    SharkContoller& controller() { return shark().component<SharkContoller>(); }
    bool swimming() { return shark().component<Animator>().getBool("Swim"); }
    // In degrees and subject to wrapping at 360, so differences across zero need care.
    float yaw() { return shark().localEulerAngles().y; }
    test::PlayEngine play;
};

struct StickCase {
    const char* name;
    float v, h;
    // State expected after one step: the animator's "Swim", flagDirection and the bubbles object.
    // flagDirection starts out false, so Backward expects swimming without it and without bubbles.
    bool swim, forward, bubbles;
    float turn;  // degrees per physics step
};
// Failures name the case rather than dump its bytes.
inline void PrintTo(const StickCase& c, std::ostream* os) { *os << c.name; }

class DeadZone : public SteeringTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(DeadZone, IsStrictOnBothAxes) {
    const StickCase& c = GetParam();
    ASSERT_TRUE(controller().swimable);
    const float before = yaw();
    stick(c.v, c.h);
    step();
    EXPECT_EQ(swimming(), c.swim);
    EXPECT_EQ(controller().flagDirection, c.forward);
    EXPECT_EQ(play.active("Bubbles"), c.bubbles);
    // The remainder folds the difference into [-180, 180]. A left turn from 0 that reads as 359
    // gives 359 - 0 = 359, folded to -1, which is the expected -50 * 0.02.
    EXPECT_NEAR(std::remainder(yaw() - before, 360.0f), c.turn, 1e-3f);
}

// Exactly 0.3 still counts as centred and 0.31 does not. Beyond the edge the turn doesn't grow
// with the stick: 0.31 and a full -1 both turn by 50 * 0.02 = 1 degree, in opposite directions.
// Turning alone never sets "Swim".
INSTANTIATE_TEST_SUITE_P(Stick, DeadZone,
                         ::testing::Values(StickCase{"Centre", 0.0f, 0.0f, false, false, false, 0.0f},
                                           StickCase{"ForwardAtTheEdge", 0.3f, 0.0f, false, false, false, 0.0f},
                                           StickCase{"Forward", 0.31f, 0.0f, true, true, true, 0.0f},
                                           StickCase{"BackwardAtTheEdge", -0.3f, 0.0f, false, false, false, 0.0f},
                                           StickCase{"Backward", -0.31f, 0.0f, true, false, false, 0.0f},
                                           StickCase{"RightAtTheEdge", 0.0f, 0.3f, false, false, false, 0.0f},
                                           StickCase{"Right", 0.0f, 0.31f, false, false, false, 50.0f * kStep},
                                           StickCase{"Left", 0.0f, -1.0f, false, false, false, -50.0f * kStep}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SteeringTest, OutsideTheSwimAreaTheStickOnlyTurns) {
    // A forward step first, so that flagDirection, "Swim" and the bubbles are all on. Otherwise
    // the checks below could pass on values that were off from the start.
    stick(1.0f, 0.0f);
    step();
    stick(0.0f, 0.0f);
    play->at("Bubbles").setActive(false);
    // Set directly instead of moving the predator out, so no contact ends and no return gets
    // scheduled.
    controller().swimable = false;
    const float before = yaw();
    stick(1.0f, 1.0f);
    step();
    // The first step had switched this on, so it must have been cleared, not merely left alone.
    EXPECT_FALSE(swimming());
    EXPECT_TRUE(controller().flagDirection) << "kept";
    EXPECT_FALSE(play.active("Bubbles"));
    // A full right stick should give 1 degree in one step; half of that is enough to prove the
    // turn.
    EXPECT_GT(yaw() - before, 0.5f);
}

struct TravelCase {
    int character;
    float stick;
    float perSecond;  // along the predator's forward axis, at "Speed" 1
};
// Failures name the case rather than dump its bytes.
inline void PrintTo(const TravelCase& c, std::ostream* os) {
    *os << "character " << c.character << ", stick " << c.stick;
}

class Travel : public SteeringTest, public ::testing::WithParamInterface<TravelCase> {};

TEST_P(Travel, UsesTheForwardFactorOfTheCharacterAndNoneBackward) {
    UserData::selectedCharater = GetParam().character;
    stick(GetParam().stick, 0.0f);
    // At 5.5 units per second even all 40 frames cover about 4.4 units, so the predator stays
    // inside the inner volume, which ends at 8.
    step(30);  // into the swim state
    const glm::vec3 start = shark().localPosition();
    step(10);
    const glm::vec3 moved = shark().localPosition() - start;
    // Projecting on the forward axis gives a signed distance. For character 3 that is 5.5 * 10 *
    // 0.02 = 1.1 units; going backward it is -0.2.
    EXPECT_NEAR(glm::dot(moved, shark().forward()), GetParam().perSecond * 10 * kStep, 1e-3f);
}

// Characters 0 and 10 share the factor 2.5, while 3 has its own. Backward, 3 and 1 travel alike,
// at -1.
INSTANTIATE_TEST_SUITE_P(Characters, Travel,
                         ::testing::Values(TravelCase{3, 1.0f, 5.5f}, TravelCase{0, 1.0f, 2.5f},
                                           TravelCase{10, 1.0f, 2.5f}, TravelCase{3, -1.0f, -1.0f},
                                           TravelCase{1, -1.0f, -1.0f}));

TEST_F(SteeringTest, TheBiteTravelsAtTheBiteSpeedAndTheReleasedStickKeepsTheDirection) {
    // Forward steps set the direction that must outlast the release; the rest of the test never
    // touches the stick again.
    stick(1.0f, 0.0f);
    step(5);
    stick(0.0f, 0.0f);
    step(2);
    controller().Attack();
    step();
    // The bite state is current one frame after Attack(), so the distance is taken over the
    // following frame.
    ASSERT_EQ(shark().component<Animator>().currentStateName(), "Attack Biteing");
    const glm::vec3 start = shark().localPosition();
    step();
    // Character factor 2.5 times the bite's 2.0 over 0.02 s is 0.1 units.
    EXPECT_NEAR(glm::length(shark().localPosition() - start), 2.0f * 2.5f * kStep, 1e-4f) << "\"Speed1\" while biting";
    // 1.2 seconds, enough for the bite to end and the idle state to come back.
    step(60);
    const glm::vec3 idle = shark().localPosition();
    step();
    // The dot product is positive only for forward motion; 0.4 * 2.5 * 0.02 is 0.02 units.
    EXPECT_NEAR(glm::dot(shark().localPosition() - idle, shark().forward()), 0.4f * 2.5f * kStep, 1e-4f)
        << "still forward, at the idle speed";
}

TEST_F(SteeringTest, DepthEasesTowardsTheChosenHeightAndTheButtonSwitchesItTwice) {
    controller().UnderWaterButton();
    EXPECT_TRUE(controller().underWater);
    EXPECT_EQ(play->at("Dive Button").component<Image>().overrideSprite.name, "dive");
    EXPECT_TRUE(play->at("Dive Button").component<Image>().nativeSizeRequested);
    const float y0 = shark().localPosition().y;
    step();
    // Each frame covers the fraction kStep * smoothing of the remaining gap, here 2 percent.
    const float expected = y0 + (SharkContoller::kUnderWaterHeight - y0) * kStep * 1.0f;
    EXPECT_NEAR(shark().localPosition().y, expected, 1e-5f);
    controller().UnderWaterButton();
    EXPECT_FALSE(controller().underWater);
    EXPECT_EQ(play->at("Dive Button").component<Image>().overrideSprite.name, "bite");
    // 0.98 to the power 400 leaves about 0.0003 of the gap, well within the tolerance.
    step(400);
    EXPECT_NEAR(shark().localPosition().y, SharkContoller::kSurfaceHeight, 1e-3f);
}

TEST(Depth, AnEasingFactorOfOneOrMoreJumpsToTheTarget) {
    test::PlayEngine play;
    play->loadText(sharkScene(60.0f));  // 60 per second over a 0.02 s frame: 1.2, clamped to 1
    play->frames(1, kStep);
    auto& c = play->at("Shark").component<SharkContoller>();
    c.UnderWaterButton();
    play->frames(1, kStep);
    EXPECT_FLOAT_EQ(play->at("Shark").localPosition().y, SharkContoller::kUnderWaterHeight);
}

// Leaving the inner volume marks the return point; leaving the swim area
// brings the predator back there three seconds later, every time, also
// when it came back in meanwhile.
TEST_F(SteeringTest, LeavingTheSwimAreaReturnsThreeSecondsLaterEachTime) {
    GameObject& s = shark();
    // The capsule's radius is 0.5, so at x = 9 it spans 8.5 to 9.5: clear of the inner volume's
    // edge at 8, yet still within the swim area's 10.
    s.localPosition() = {9.0f, SharkContoller::kSurfaceHeight, 0.0f};  // out of the inner volume only
    step();
    EXPECT_FLOAT_EQ(controller().lastStablePosition.x, 9.0f);
    s.localPosition().x = 12.0f;  // out of the swim area
    // The first three-second wait starts here.
    step();
    EXPECT_FALSE(controller().swimable);
    play->seconds(1.0f, kStep);
    s.localPosition().x = 0.0f;  // back inside before the return
    step();
    EXPECT_TRUE(controller().swimable);
    s.localPosition().x = 9.0f;  // and out again, through the inner volume's edge
    step();
    s.localPosition().x = 12.0f;
    // About 1.06 seconds after the first exit, a second wait starts beside the first, which coming
    // back inside did not cancel.
    step();
    // Brings the first wait to about 2.86 seconds, just short of its end; the next 0.2 takes it
    // past 3.
    play->seconds(1.8f, kStep);
    EXPECT_FLOAT_EQ(s.localPosition().x, 12.0f);
    play->seconds(0.2f, kStep);
    EXPECT_FLOAT_EQ(s.localPosition().x, 9.0f) << "the first return";
    s.localPosition().x = 30.0f;
    // The second wait ends about 4.06 seconds after the first exit, and this run reaches about
    // 4.16. The exit to x = 30 starts a third wait that is still far from done.
    play->seconds(1.1f, kStep);
    EXPECT_FLOAT_EQ(s.localPosition().x, 9.0f) << "the second return";
}

TEST_F(SteeringTest, WithoutEverLeavingTheInnerVolumeTheReturnIsToTheOrigin) {
    // A jump to z = 30 leaves both volumes at once. With this collider on, that exit would mark
    // the far position as the return point.
    play->at("Exit Boundary").component<Collider>().setEnabled(false);  // its contact ends without an exit
    shark().localPosition() = {0.0f, SharkContoller::kSurfaceHeight, 30.0f};
    step();
    EXPECT_FALSE(controller().swimable);
    play->seconds(3.1f, kStep);
    EXPECT_FLOAT_EQ(shark().localPosition().x, 0.0f);
    // The run goes on for about a tenth of a second after the return, hence the tolerance along z.
    EXPECT_NEAR(shark().localPosition().z, 0.0f, 0.05f);
}

TEST_F(SteeringTest, PausingHoldsTheReturn) {
    shark().localPosition().x = 9.0f;
    step();
    shark().localPosition().x = 12.0f;
    step();
    play->engine().clock().setTimeScale(0.0f);
    // Longer than the three-second wait, so a wait counted in unscaled time would have moved the
    // predator by now.
    play->seconds(5.0f, kStep);
    EXPECT_FLOAT_EQ(shark().localPosition().x, 12.0f);
    play->engine().clock().setTimeScale(1.0f);
    play->seconds(3.1f, kStep);
    EXPECT_FLOAT_EQ(shark().localPosition().x, 9.0f);
}

}  // namespace
}  // namespace tb
