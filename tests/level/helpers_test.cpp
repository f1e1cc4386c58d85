// The small helpers: the keyboard-driven model, the character models, the
// object that turns to the camera and the optional random pick.
#include "level/SharkMovement.h"
#include "level/UserData.h"
#include "platform/anim/clip_player.h"
#include "platform/input/input.h"
#include "platform/view/camera.h"
#include "play_fixture.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <ostream>

namespace tb {
namespace {

using game::UserData;

constexpr float kFrame = 0.02f;

// The clip player and the movement share one object, so a test can read the chosen clip as the
// player's target.
const char* kModel = R"(
[[object]]
name = "Model"
components = [{ type = "ClipPlayer", clips = ["SlowSwim", "FastSwim", "LT", "RT", "DiveOut", "DiveIn", "Attack1", "Attack2", "Attack3"] },
  { type = "SharkMovement" }]
)";

// A negative forward means the distance is not checked, as for the turns, which move the model
// along a circle. Zero is checked: a rise or dive must leave it in place.
struct KeyCase {
    const char* name;
    std::vector<const char*> held;
    const char* clip;
    float forward;  // distance along the facing, in one frame
};
// Failures name the case rather than dump its bytes.
inline void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyOrder : public ::testing::TestWithParam<KeyCase> {};

// The keys of a case are pressed in the reverse of their rank, so a winner cannot win by having
// been pressed first. The cases give i before all others, then j, l, o and p in that order, with p
// before k, and both k and m before n.
TEST_P(KeyOrder, TheFirstHeldKeyInOrderPicksTheOneActionOfTheFrame) {
    test::TestEngine engine{{}};
    engine.loadText(kModel);
    engine.frames(1, kFrame);
    for (const char* k : GetParam().held) engine->input().keyEvent(Input::keyCode(k), true);
    GameObject& model = engine.at("Model");
    // Place and facing are taken after an idle frame and before the measured one, so the distance
    // covers exactly one frame with the keys held.
    const glm::vec3 start = model.position();
    const glm::vec3 facing = model.forward();
    engine.frames(1, kFrame);
    EXPECT_EQ(model.component<ClipPlayer>().target(), GetParam().clip);
    if (GetParam().forward >= 0.0f) {
        EXPECT_NEAR(glm::dot(model.position() - start, facing), GetParam().forward, 1e-5f);
    }
}

// Distances are speed times frame: idling covers 0.5 * 0.02 = 0.01 units, while the fast swim and
// the attacks cover 5 * 0.02 = 0.1.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyOrder,
    ::testing::Values(
        KeyCase{"None", {}, "SlowSwim", 0.5f * kFrame},
        KeyCase{"FastBeatsAll", {"n", "m", "k", "p", "o", "l", "j", "i"}, "FastSwim", 5.0f * kFrame},
        KeyCase{"LeftBeatsRight", {"l", "j"}, "LT", -1.0f}, KeyCase{"RightBeatsRise", {"o", "l"}, "RT", -1.0f},
        KeyCase{"RiseBeatsDive", {"p", "o"}, "DiveOut", 0.0f}, KeyCase{"DiveBeatsAttacks", {"k", "p"}, "DiveIn", 0.0f},
        KeyCase{"Attack1", {"n", "k"}, "Attack1", 5.0f * kFrame},
        KeyCase{"Attack2", {"n", "m"}, "Attack2", 5.0f * kFrame}, KeyCase{"Attack3", {"n"}, "Attack3", 5.0f * kFrame}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SharkMovement, TurnsOrbitOnRadiusTwoAndARiseUndoesADive) {
    test::TestEngine engine{{}};
    engine.loadText(kModel);
    engine.frames(1, kFrame);
    GameObject& model = engine.at("Model");
    auto& movement = *model.getComponentInChildren<game::SharkMovement>();
    // The centre of a left turn lies 2 units to the model's left, taken from the facing before the
    // turn.
    const glm::vec3 pivot = model.position() - model.right() * 2.0f;
    // The moves are called directly with no frame between them, since a frame without keys would
    // swim forward and carry the model off the circle.
    movement.moveLeft();
    EXPECT_NEAR(glm::length(model.position() - pivot), 2.0f, 1e-5f);
    EXPECT_NEAR(glm::length(model.position() - model.right() * 2.0f - pivot), 0.0f, 1e-4f)
        << "the facing follows the turn: the pivot stays 2 units to the left";
    EXPECT_LT(model.forward().x, 0.0f) << "turned left";

    const glm::quat before = model.rotation();
    movement.moveDown();
    EXPECT_LT(model.forward().y, 0.0f) << "the nose drops";
    movement.moveUp();
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::fabs(glm::dot(model.rotation(), before)), 1.0f, 1e-6f);
}

TEST(CharacterManager, ShowsThePickedModelAndAimsTheCameraOnlyForAnIndexItHas) {
    for (int pick : {1, UserData::kNoCharacter, -1}) {
        // The pick is static and outlives an engine, so it is set before the scene starts and put
        // back after the loop for the tests that follow.
        UserData::selectedCharater = pick;
        test::TestEngine engine{{}};
        engine.loadText(R"(
[[object]]
name = "Start Target"
[[object]]
name = "Follow"
components = [{ type = "FollowCamera", target = "@/Start Target" }]
[[object]]
name = "Models"
components = [{ type = "CharacterManager", characters = ["@/M0", "@/M1", "@/M2"], charaterCamera = "@/Follow:FollowCamera" }]
[[object]]
name = "M0"
active = false
[[object]]
name = "M1"
active = false
[[object]]
name = "M2"
active = false
)");
        engine.frames(1);
        const std::string target = engine.at("Follow").component<FollowCamera>().target->name();
        EXPECT_EQ(engine.at("M1").activeSelf(), pick == 1);
        EXPECT_FALSE(engine.at("M0").activeSelf() || engine.at("M2").activeSelf());
        // Without a valid index the camera keeps the target the scene gave it.
        EXPECT_EQ(target, pick == 1 ? "M1" : "Start Target");
        // A start that gives up logs "stopped"; a pick outside the list must be passed over
        // without that.
        EXPECT_FALSE(engine.loggedContaining("stopped"));
    }
    UserData::selectedCharater = UserData::kNoCharacter;
}

TEST(LookAtCamera, TurnsToTheMainCameraInSixSecondSteps) {
    test::TestEngine engine{{}};
    engine.loadText(R"(
[[object]]
name = "Eye"
tag = "MainCamera"
position = [0.0, 0.0, 10.0]
components = [{ type = "Camera" }]
[[object]]
name = "Sign"
components = [{ type = "LookAtCamera" }]
)");
    engine.frames(1, kFrame);
    GameObject& sign = engine.at("Sign");
    EXPECT_NEAR(sign.forward().z, 1.0f, 1e-5f);
    // The eye has no parent, so its local position is also its place in the world. From here the
    // sign has to face +x instead of +z.
    engine.at("Eye").localPosition() = {10.0f, 0.0f, 0.0f};
    engine.seconds(5.9f, kFrame);
    EXPECT_NEAR(sign.forward().z, 1.0f, 1e-5f) << "no turn between two calls";
    // The first frame and the 5.9 seconds make 5.92, still short of the step; 0.2 more reaches
    // 6.12 and passes it.
    engine.seconds(0.2f, kFrame);
    EXPECT_NEAR(sign.forward().x, 1.0f, 1e-5f);
}

// The pick is random, so the test counts the shown objects rather than naming one. An empty set
// must show nothing and also not stop the start, even when a pick is asked for.
TEST(BabyController, ShowsOneOfItsSetWhenAskedAndNothingFromAnEmptySet) {
    struct Case {
        bool sitting;
        const char* babies;
        int shown;
    };
    for (const Case c : {Case{true, R"(["@/B0", "@/B1", "@/B2"])", 1}, Case{false, R"(["@/B0", "@/B1", "@/B2"])", 0},
                         Case{true, "[]", 0}}) {
        test::TestEngine engine{{}};
        engine.loadText(
            std::string("[[object]]\nname = \"Nest\"\ncomponents = [{ type = \"BabyController\", IsbabySitting = ") +
            (c.sitting ? "true" : "false") + ", babies = " + c.babies +
            " }]\n[[object]]\nname = \"B0\"\nactive = false\n[[object]]\nname = \"B1\"\nactive = false\n"
            "[[object]]\nname = \"B2\"\nactive = false\n");
        engine.frames(1);
        int shown = 0;
        // Each shown object adds 1, as a bool converts to 0 or 1.
        for (const char* b : {"B0", "B1", "B2"}) shown += engine.at(b).activeSelf();
        EXPECT_EQ(shown, c.shown) << c.babies;
        EXPECT_FALSE(engine.loggedContaining("stopped"));
    }
}

}  // namespace
}  // namespace tb
