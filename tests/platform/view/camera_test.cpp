// A camera's projection agrees with its rays; the follow camera eases after
// its target without a jerk at any frame rate, settles where it should, and
// is not thrown off by whatever moves its object after it (a shake).
#include "platform/core/object.h"
#include "platform/view/camera.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

namespace tb {
namespace {

const char* kScene = R"(
[[object]]
name = "Surface"
position = [0, 4.6, 0]
[[object]]
name = "Target"
position = [0, 4.34, 0]
[[object]]
name = "Rig"
position = [30, 20, -40]
[[object.components]]
type = "FollowCamera"
target = "@/Target"
surface = "@/Surface"
distance = 6.0
height = 2.5
smoothing = 3.0
lookAhead = 4.0
maxAcceleration = 40.0
speedPullBack = 1.5
fullSpeed = 6.0
turnPullBack = 1.0
fullTurn = 90.0
diveFrom = 0.3
diveTo = 0.45
diveDistance = 5.0
diveHeight = -0.5
diveLookHeight = 0.8
)";

// The view is kept between calls: moving the camera, its parent, its field
// of view or re-parenting it projects anew, exactly as a camera made there.
TEST(Camera, KeptViewFollowsEveryMoveOfTheCameraAndItsParents) {
    test::TestEngine engine{{false}};
    engine.loadText(R"(
[[object]]
name = "Rig"
position = [1, 2, 3]
[[object]]
parent = "Rig"
name = "Eye"
position = [0, 1, -4]
rotation = [10, 20, 0]
components = [{ type = "Camera", fieldOfView = 50 }]
[[object]]
name = "Other"
position = [5, 0, 5]
rotation = [0, 90, 0]
)");
    GameObject& eye = engine.at("Rig/Eye");
    Camera& camera = *eye.getComponent<Camera>();
    const glm::vec3 point(4.0f, 1.0f, 12.0f);
    // What a camera that has never projected gives: the pose worked out afresh.
    auto fresh = [&] {
        GameObject& probe = engine.world().createObject("Probe");
        probe.setPosition(eye.position());
        probe.setRotation(eye.rotation());
        Camera& lens = static_cast<Camera&>(engine.world().addComponent(probe, *engine.registry().find("Camera")));
        lens.fieldOfView = camera.fieldOfView;
        const glm::vec3 p = lens.worldToScreenPoint(point);
        engine.world().destroy(probe);
        return p;
    };
    auto same = [&](const char* after) {
        const glm::vec3 kept = camera.worldToScreenPoint(point), expected = fresh();
        EXPECT_NEAR(kept.x, expected.x, 1e-3f) << after;
        EXPECT_NEAR(kept.y, expected.y, 1e-3f) << after;
        EXPECT_NEAR(kept.z, expected.z, 1e-4f) << after;
    };
    same("at the start");
    engine.at("Rig").translate({2.0f, 0.0f, 0.0f});
    same("the parent moved");
    engine.at("Rig").rotate({0.0f, 30.0f, 0.0f});
    same("the parent turned");
    eye.lookAt({0.0f, 0.0f, 20.0f});
    same("the camera turned");
    camera.fieldOfView = 70.0f;
    same("a wider lens");
    eye.setParent(&engine.at("Other"), false);
    same("under another parent");
}

// A tilted, turned camera: screen points go out as rays and come back to the
// same pixels from any distance along them.
TEST(Camera, ProjectsPointsOfItsRaysBackOntoTheirPixels) {
    test::TestEngine engine{{false}};
    engine.loadText(R"(
[[object]]
name = "Eye"
position = [3, 7, -9]
rotation = [25, -40, 0]
components = [{ type = "Camera", fieldOfView = 50 }]
)");
    const Camera& camera = *engine.at("Eye").getComponent<Camera>();
    const glm::vec2 points[] = {{640, 360}, {0, 0}, {1280, 720}, {100, 650}, {1200, 40}};
    for (const glm::vec2 p : points)
        for (const float along : {1.0f, 12.0f, 90.0f}) {
            const Ray ray = camera.screenPointToRay(p);
            const glm::vec3 back = camera.worldToScreenPoint(ray.origin + ray.direction * along);
            EXPECT_NEAR(back.x, p.x, 0.05f) << p.x << "," << p.y << " at " << along;
            EXPECT_NEAR(back.y, p.y, 0.05f) << p.x << "," << p.y << " at " << along;
            EXPECT_GT(back.z, 0.0f);
        }
    // Behind the eye: a negative depth.
    const GameObject& eye = engine.at("Eye");
    EXPECT_LT(camera.worldToScreenPoint(eye.position() - eye.forward() * 5.0f).z, 0.0f);
}

constexpr float kMaxAcceleration = 40.0f;

// What a predator does in a level, harder: waits, swims, turns, dives at once
// (a step, not its own easing), is put back twenty metres away, waits.
void moveTarget(GameObject& target, float t, float dt) {
    if (t >= 1.0f && t < 5.0f) target.setPosition(target.position() + target.forward() * (6.0f * dt));
    if (t >= 3.0f && t < 5.0f) target.rotate(glm::vec3(0.0f, 110.0f * dt, 0.0f), Space::Self);
    if (t >= 5.0f && t < 5.0f + dt) target.setPosition(target.position() - glm::vec3(0.0f, 0.19f, 0.0f));
    if (t >= 6.0f && t < 6.0f + dt) target.setPosition(target.position() + glm::vec3(20.0f, 0.0f, 0.0f));
}

struct Track {
    std::vector<glm::vec3> places, looks;
};

// Plays the path at `hz`; `shake` is added to the camera's object after each
// frame, as a shake running after the follow would.
Track play(float hz, glm::vec3 shake = glm::vec3(0.0f), float seconds = 11.0f) {
    test::TestEngine engine{{false}};
    engine.loadText(kScene);
    GameObject& target = engine.at("Target");
    GameObject& rig = engine.at("Rig");
    const FollowCamera& follow = *rig.getComponent<FollowCamera>();
    const float dt = 1.0f / hz;
    Track run;
    for (int i = 0; i < static_cast<int>(std::lround(seconds * hz)); ++i) {
        moveTarget(target, static_cast<float>(i) * dt, dt);
        engine.frames(1, dt);
        run.places.push_back(rig.position());
        run.looks.push_back(follow.easedLookPoint());
        rig.setPosition(rig.position() + shake);
    }
    return run;
}

float largestAcceleration(const std::vector<glm::vec3>& path, float dt) {
    float most = 0.0f;
    for (std::size_t i = 2; i < path.size(); ++i)
        most = std::max(most, glm::length(path[i] - 2.0f * path[i - 1] + path[i - 2]) / (dt * dt));
    return most;
}

class FollowCameraRates : public ::testing::TestWithParam<float> {};

TEST_P(FollowCameraRates, AccelerationStaysUnderItsCapAndTheCameraSettles) {
    const float hz = GetParam();
    const Track run = play(hz);
    EXPECT_LE(largestAcceleration(run.places, 1.0f / hz), kMaxAcceleration * 1.01f);
    EXPECT_LE(largestAcceleration(run.looks, 1.0f / hz), kMaxAcceleration * 1.01f);
    // Five seconds after the jump the camera has come to rest.
    const glm::vec3 last = run.places.back(), before = run.places[run.places.size() - 2];
    EXPECT_LT(glm::length(last - before) * hz, 0.05f) << "still moving at " << hz << " Hz";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, FollowCameraRates, ::testing::Values(30.0f, 60.0f, 120.0f),
                         [](const auto& testCase) { return std::to_string(static_cast<int>(testCase.param)) + "Hz"; });

TEST(FollowCamera, RestsBehindAboveOrUnderTheTargetByItsDepth) {
    test::TestEngine engine{{false}};
    engine.loadText(kScene);
    GameObject& target = engine.at("Target");
    GameObject& rig = engine.at("Rig");
    engine.seconds(4.0f);
    // At the surface: behind along -z, above.
    EXPECT_NEAR(rig.position().z, -6.0f, 0.05f);
    EXPECT_NEAR(rig.position().y, 4.34f + 2.5f, 0.05f);
    EXPECT_LT(rig.forward().y, 0.0f) << "looks down at the target";
    // Dived 0.45 under the surface: the camera goes under it too, so the
    // surface is seen from below.
    target.setPosition({0.0f, 4.15f, 0.0f});
    engine.seconds(4.0f);
    EXPECT_NEAR(rig.position().z, -5.0f, 0.05f);
    EXPECT_NEAR(rig.position().y, 4.15f - 0.5f, 0.05f);
    EXPECT_LT(rig.position().y, 4.6f);
    EXPECT_GT(rig.forward().y, 0.0f) << "looks up past the target at the surface";
}

TEST(FollowCamera, CutsToATargetThatJumpsFartherThanItsCutDistance) {
    test::TestEngine engine{{false}};
    engine.loadText(kScene);
    engine.at("Rig").getComponent<FollowCamera>()->cutDistance = 10.0f;
    GameObject& target = engine.at("Target");
    GameObject& rig = engine.at("Rig");
    engine.seconds(2.0f);
    for (const float jump : {8.0f, 12.0f}) {
        target.setPosition(target.position() + glm::vec3(jump, 0.0f, 0.0f));
        engine.frames(1);
        const float behind = glm::distance(rig.position(), target.position());
        if (jump > 10.0f)
            EXPECT_NEAR(behind, std::hypot(6.0f, 2.5f), 0.01f) << jump;
        else
            EXPECT_GT(behind, 7.0f) << jump;  // still on its way
        engine.seconds(5.0f);
    }
}

TEST(FollowCamera, PullsBackAtSpeed) {
    test::TestEngine engine{{false}};
    engine.loadText(kScene);
    GameObject& target = engine.at("Target");
    GameObject& rig = engine.at("Rig");
    engine.seconds(3.0f);
    const float still = glm::length(rig.position() - target.position());
    for (int i = 0; i < 240; ++i) {
        target.setPosition(target.position() + target.forward() * (6.0f / 60.0f));
        engine.frames(1);
    }
    const float swimming = glm::length(rig.position() - target.position());
    EXPECT_GT(swimming, still + 1.0f);
}

TEST(FollowCamera, AnOffsetAfterTheFollowDoesNotFeedBack) {
    const Track plain = play(60.0f, glm::vec3(0.0f), 3.0f);
    const Track shaken = play(60.0f, glm::vec3(0.4f, -0.3f, 0.2f), 3.0f);
    for (std::size_t i = 0; i < plain.places.size(); ++i)
        ASSERT_LT(glm::length(plain.places[i] - shaken.places[i]), 1e-4f) << "frame " << i;
}

}  // namespace
}  // namespace tb
