// Level 1's camera, for each predator: while it waits, swims and turns, its
// body covers at least 2 % of the 1280x720 view and no part of it lies under
// a HUD element. The body is its capsule, cast against a ray through each
// cell of a grid over the screen (the model's fins only add to it).
#include "level/SharkContoller.h"
#include "level/UserData.h"
#include "platform/engine/engine.h"
#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/view/camera.h"
#include "platform/physics/collider.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace tb::test {
namespace {

constexpr int kColumns = 256, kRows = 144;  // 5x5 reference pixels a cell

// How near the ray passes the segment a..b (sampled along the ray).
float rayToSegment(const Ray& ray, glm::vec3 a, glm::vec3 b) {
    // The closest points of two lines, the segment's clamped to its ends.
    const glm::vec3 u = ray.direction, v = b - a, w = ray.origin - a;
    const float uv = glm::dot(u, v), vv = glm::dot(v, v), uw = glm::dot(u, w), vw = glm::dot(v, w);
    const float denom = vv - uv * uv;
    float t = denom > 1e-8f ? glm::clamp((vw - uv * uw) / denom, 0.0f, 1.0f) : 0.0f;
    const float s = std::max(0.0f, uv * t - uw);
    t = glm::clamp((s * uv + vw) / vv, 0.0f, 1.0f);
    return glm::length(ray.origin + u * s - (a + v * t));
}

struct Frame {
    float share = 0.0f;
    std::string under;  // the HUD element a covered cell lies under, if any
};

Frame frameOf(World& world, const GameObject& predator) {
    const GameObject* eye = world.findWithTag("MainCamera");
    const Camera& camera = *eye->getComponent<Camera>();
    const CapsuleCollider& body = *predator.getComponent<CapsuleCollider>();
    glm::vec3 axis(0.0f);
    axis[body.direction()] = 1.0f;
    const float half = std::max(0.0f, body.height() * 0.5f - body.radius());
    const glm::vec3 a = predator.position() + predator.rotation() * (axis * half);
    const glm::vec3 b = predator.position() - predator.rotation() * (axis * half);
    std::vector<std::pair<ScreenRect, std::string>> hud;
    world.forEachObject([&](GameObject& o) {
        const Image* image = o.getComponent<Image>();
        if (o.activeInHierarchy() && image && image->enabled() && image->color.a > 0.05f)
            hud.emplace_back(screenRectOf(o), o.path());
    });
    Frame f;
    int covered = 0;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            const glm::vec2 p((static_cast<float>(col) + 0.5f) * 1280.0f / kColumns,
                              (static_cast<float>(row) + 0.5f) * 720.0f / kRows);
            if (rayToSegment(camera.screenPointToRay(p), a, b) > body.radius()) continue;
            ++covered;
            for (const auto& [rect, path] : hud)
                if (f.under.empty() && rect.contains(p)) f.under = path;
        }
    f.share = static_cast<float>(covered) / (kColumns * kRows);
    return f;
}

class Framing : public ::testing::TestWithParam<int> {};

TEST_P(Framing, ThePredatorIsLargeAndClearOfTheHudWhileItSwimsAndTurns) {
    TestEngine engine;
    engine->prefs().setInt("LevelCondition", 1);
    engine->prefs().setInt("isStoryPlayed", 1);
    game::UserData::selectedCharater = GetParam();
    engine.loadScene("Level1");
    const std::string name = "Predators/Shark " + std::to_string(GetParam());
    engine.seconds(4.0f);  // the loading panel has gone
    struct Phase {
        const char* what;
        float vertical, horizontal, seconds;
        bool pressDive;  // the dive button, at the phase's start
    };
    const Phase phases[] = {{"waits", 0, 0, 1, false},    {"swims", 1, 0, 2, false},
                            {"turns", 1, 1, 1.5f, false}, {"turns back", 1, -1, 1.5f, false},
                            {"dives", 1, 0, 2, true},     {"turns dived", 1, 1, 1.5f, false},
                            {"comes up", 1, -1, 2, true}};
    for (const Phase& phase : phases) {
        if (phase.pressDive) engine.at(name).getComponent<game::SharkContoller>()->UnderWaterButton();
        engine->input().setAxis("Vertical", phase.vertical);
        engine->input().setAxis("Horizontal", phase.horizontal);
        for (int step = 0; step < static_cast<int>(phase.seconds * 4); ++step) {
            engine.seconds(0.25f);
            const Frame f = frameOf(engine.world(), engine.at(name));
            EXPECT_GE(f.share, 0.02f) << name << " " << phase.what << ", step " << step << " at "
                                      << glm::distance(engine.at(name).position(), engine.at("Camera Rig").position())
                                      << " m";
            EXPECT_EQ(f.under, "") << name << " " << phase.what << ", step " << step;
        }
    }
    game::UserData::selectedCharater = game::UserData::kNoCharacter;
}

INSTANTIATE_TEST_SUITE_P(Predators, Framing, ::testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace tb::test
