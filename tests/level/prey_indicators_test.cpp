// The markers at the screen's edge: the nearest swimmers still to be eaten
// that the view does not show get one, its tip pointing at where the swimmer
// projects, with the distance from the predator; swimmers in view, eaten
// ones and those beyond the nearest few get none.
#include "level/PreyIndicators.h"
#include "level/edge_marker.h"
#include "platform/core/object.h"
#include "platform/view/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace tb::game {
namespace {

std::string swimmer(const std::string& name, const std::string& tag, glm::vec3 at) {
    return "[[object]]\nparent = \"Swimmers\"\nname = \"" + name + "\"\ntag = \"" + tag + "\"\nposition = [" +
           std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.z) + "]\n";
}

std::string marker(int n) {
    const std::string path = "Indicators/M" + std::to_string(n);
    return "[[object]]\nparent = \"Indicators\"\nname = \"M" + std::to_string(n) +
           "\"\ncomponents = [{ type = \"RectTransform\", anchorMin = [0, 0], anchorMax = [0, 0], offsetMax = [60, 60] },"
           " { type = \"Image\", sprite = \"x_round\" }]\n"
           "[[object]]\nparent = \"" +
           path +
           "\"\nname = \"Tip\"\n"
           "components = [{ type = \"RectTransform\", anchorMin = [0.5, 0.5], anchorMax = [0.5, 0.5], offsetMin = [-8, -8], offsetMax = [8, 8] }]\n"
           "[[object]]\nparent = \"" +
           path + "\"\nname = \"Distance\"\ncomponents = [{ type = \"Text\" }]\n";
}

// The eye at the origin looks along +z; the predator sits where it does.
std::string scene() {
    std::string s = R"(
[[object]]
name = "Eye"
tag = "MainCamera"
components = [{ type = "Camera", fieldOfView = 60 }]
[[object]]
name = "Predator"
[[object]]
name = "Rig"
components = [{ type = "FollowCamera", target = "@/Predator" }]
[[object]]
name = "Swimmers"
)";
    s += swimmer("In View", "Prey Man", {0, 0, 10});
    s += swimmer("Right", "Prey Women", {30, 0, 10});
    s += swimmer("Up Left", "Prey Man", {-20, 15, 8});
    s += swimmer("Behind", "Prey Man", {5, 0, -10});
    s += swimmer("Eaten", "Null", {20, 0, 5});
    s += swimmer("Far", "Prey Man", {100, 0, 10});
    s += R"(
[[object]]
name = "Indicators"
components = [{ type = "PreyIndicators", prey = "@/Swimmers", follow = "@/Rig:FollowCamera", markers = ["@/Indicators/M0", "@/Indicators/M1", "@/Indicators/M2"], tipReach = 30.0 }]
)";
    for (int n = 0; n < 3; ++n) s += marker(n);
    return s;
}

float degreesBetween(glm::vec2 a, glm::vec2 b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

TEST(PreyIndicators, PointAtTheNearestSwimmersOutOfView) {
    test::TestEngine engine{{true}, [](ScriptRegistry&) {}};
    engine.loadText(scene());
    engine.frames(2);
    const Camera& camera = *engine.at("Eye").getComponent<Camera>();
    struct Expect {
        const char* swimmer;
        const char* distance;
    };
    // Nearest first; "In View" carries its own marker, "Eaten" is eaten,
    // "Far" is the fourth.
    const Expect expected[] = {{"Behind", "11 m"}, {"Up Left", "26 m"}, {"Right", "32 m"}};
    const glm::vec2 edgeMin(60, 120), edgeMax(1280 - 60, 720 - 60);
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(expected[n].swimmer);
        GameObject& m = engine.at("Indicators/M" + std::to_string(n));
        ASSERT_TRUE(m.activeInHierarchy());
        const glm::vec2 at = screenRectOf(m).center(), tip = screenRectOf(m.child(0)).center();
        EXPECT_EQ(m.child(1).getComponent<Text>()->text, expected[n].distance);
        // On the edge's rect.
        const float fromEdge = std::min({std::abs(at.x - edgeMin.x), std::abs(at.x - edgeMax.x),
                                         std::abs(at.y - edgeMin.y), std::abs(at.y - edgeMax.y)});
        EXPECT_LT(fromEdge, 0.5f);
        const glm::vec3 p =
            camera.worldToScreenPoint(engine.at(std::string("Swimmers/") + expected[n].swimmer).position());
        if (p.z > 0.0f) {
            EXPECT_LT(degreesBetween(tip - at, glm::vec2(p) - at), 2.0f);
        } else {
            // Behind and a little to the right: the right edge, pointing out.
            EXPECT_GT(at.x, 640.0f);
            EXPECT_LT(degreesBetween(tip - at, {1.0f, 0.0f}), 45.0f);
        }
    }
}

TEST(PreyIndicators, HideWhenEverySwimmerIsInViewOrEaten) {
    test::TestEngine engine{{true}, [](ScriptRegistry&) {}};
    engine.loadText(scene());
    engine.frames(2);
    for (const char* name : {"Right", "Up Left", "Behind", "Far"})
        engine.at(std::string("Swimmers/") + name).setTag("Null");
    engine.frames(1);
    for (int n = 0; n < 3; ++n) EXPECT_FALSE(engine.at("Indicators/M" + std::to_string(n)).activeSelf()) << n;
}

// Swimmers left over once the hunt is decided are no longer prey to find,
// and nothing points past a card that covers the play.
TEST(PreyIndicators, HideOnceTheHuntIsOverOrCovered) {
    struct Case {
        const char* name;
        std::function<void(test::TestEngine&)> end;
    };
    const Case cases[] = {
        {"the result shows", [](test::TestEngine& e) { e.at("Result").setActive(true); }},
        {"the pause card shows", [](test::TestEngine& e) { e.at("Pause").setActive(true); }},
        {"the count reached 0", [](test::TestEngine& e) { e.at("Count").component<Text>().text = "0"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEngine engine{{true}, [](ScriptRegistry&) {}};
        engine.loadText(scene() + R"(
[[object]]
name = "Result"
active = false
[[object]]
name = "Pause"
active = false
[[object]]
name = "Count"
components = [{ type = "Text", text = "0" }]
)");
        PreyIndicators& indicators = engine.at("Indicators").component<PreyIndicators>();
        indicators.coveredBy = {engine.at("Result").ref(), engine.at("Pause").ref()};
        indicators.remaining = &engine.at("Count").component<Text>();
        engine.frames(2);
        // "0" before the level has set the count is not the end.
        ASSERT_TRUE(engine.at("Indicators/M0").activeSelf());
        engine.at("Count").component<Text>().text = "3";
        engine.frames(1);
        ASSERT_TRUE(engine.at("Indicators/M0").activeSelf());
        c.end(engine);
        engine.frames(1);
        for (int n = 0; n < 3; ++n) EXPECT_FALSE(engine.at("Indicators/M" + std::to_string(n)).activeSelf()) << n;
    }
}

// Two swimmers in about the same direction: their markers do not stack. They
// stand a marker's height apart (60 here) or `spacing` when it is set; where
// the edge is too short for every marker at that spacing they spread as far
// as it allows instead of two landing on one place.
TEST(PreyIndicators, MarkersForNeighbouringSwimmersStandApart) {
    const struct {
        float spacing;
        float apart;  // at least, between any two (half a pixel under the spacing, for rounding)
    } cases[] = {{0.0f, 59.5f}, {100.0f, 99.5f}, {400.0f, 100.0f}};
    for (const auto& c : cases) {
        test::TestEngine engine{{true}, [](ScriptRegistry&) {}};
        engine.loadText(scene());
        engine.at("Indicators").component<PreyIndicators>().spacing = c.spacing;
        engine.at("Swimmers/Up Left").setPosition({31, 0.5f, 10.5f});  // beside "Right"
        engine.frames(2);
        std::array<glm::vec2, 3> at{};
        for (int n = 0; n < 3; ++n) at[n] = screenRectOf(engine.at("Indicators/M" + std::to_string(n))).center();
        for (int a = 0; a < 3; ++a)
            for (int b = a + 1; b < 3; ++b)
                EXPECT_GE(glm::distance(at[a], at[b]), c.apart) << a << " and " << b << ", spacing " << c.spacing;
    }
}

// A shown help card over the right edge's middle: the marker due there
// steps out from under it along the edge, and comes back once it is gone.
TEST(PreyIndicators, MarkersStepOutFromUnderAShownCard) {
    test::TestEngine engine{{true}, [](ScriptRegistry&) {}};
    engine.loadText(scene() + R"(
[[object]]
name = "Cards"
[[object]]
parent = "Cards"
name = "Card"
components = [{ type = "RectTransform", anchorMin = [1, 0.35], anchorMax = [1, 0.65], offsetMin = [-300, 0], offsetMax = [0, 0] }]
)");
    engine.at("Indicators").component<PreyIndicators>().avoid = {engine.at("Cards").ref()};
    const ScreenRect card = screenRectOf(engine.at("Cards/Card"));
    const auto overlapsCard = [&](int n) {
        const ScreenRect m = screenRectOf(engine.at("Indicators/M" + std::to_string(n)));
        return m.max.x > card.min.x && m.min.x < card.max.x && m.max.y > card.min.y && m.min.y < card.max.y;
    };
    engine.frames(2);
    for (int n = 0; n < 3; ++n) EXPECT_FALSE(overlapsCard(n)) << n;
    engine.at("Cards/Card").setActive(false);
    engine.frames(1);
    EXPECT_TRUE(overlapsCard(0) || overlapsCard(1) || overlapsCard(2)) << "a marker is due where the card was";
}

// The bottom edge is the predator's and the controls': a mark due there
// sits at a bottom corner instead, its tip still towards the thing.
TEST(EdgeMark, NeverAlongTheBottomEdge) {
    const glm::vec2 lo(70, 150), hi(1210, 440);
    struct Case {
        const char* what;
        glm::vec3 projected;
        glm::vec2 at;
    };
    const Case cases[] = {
        {"straight behind", {640, 295, -5}, {1210, 440}},
        {"ahead, below the view, a little left", {600, 900, 5}, {70, 440}},
        {"ahead, off the right side", {1500, 300, 5}, {1210, 0}},  // y: any on the right edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EdgeMark m = edgeMarkFor(c.projected, lo, hi);
        EXPECT_FALSE(m.onScreen);
        EXPECT_FLOAT_EQ(m.at.x, c.at.x);
        if (c.at.y > 0.0f) {
            EXPECT_FLOAT_EQ(m.at.y, c.at.y);
        }
        if (c.projected.z > 0.0f) {
            EXPECT_LT(degreesBetween(m.toward, glm::vec2(c.projected) - m.at), 1.0f) << "the tip points at it";
        }
    }
}

// The level controller shows a level's swimmers by drawing them out of the
// pool to the scene's root; those still get their markers.
TEST(PreyIndicators, PointAtSwimmersDrawnOutOfThePool) {
    test::TestEngine engine{{true}, [](ScriptRegistry&) {}};
    engine.loadText(scene());
    for (const char* name : {"Behind", "Right"}) engine.at(std::string("Swimmers/") + name).setParent(nullptr, true);
    engine.frames(2);
    EXPECT_EQ(engine.at("Indicators/M0").child(1).getComponent<Text>()->text, "11 m") << "Behind, now at the root";
    EXPECT_EQ(engine.at("Indicators/M2").child(1).getComponent<Text>()->text, "32 m") << "Right, now at the root";
}

}  // namespace
}  // namespace tb::game
