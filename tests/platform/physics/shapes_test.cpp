// Overlap tests of the three primitives, the broad phase against a check of
// every pair, and the ray from the main camera.
#include "platform/physics/collider.h"
#include "platform/physics/shapes.h"
#include "platform/physics/physics.h"
#include "support/engine_fixture.h"

#include <glm/gtc/quaternion.hpp>
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>
#include <ostream>

namespace tb {
namespace {

// Both ends sit on the centre, so a capsule can start from this and move only its second end. The
// kind is left at the default of WorldShape, which the cases below rely on being a sphere.
WorldShape sphere(glm::vec3 c, float r) {
    WorldShape s;
    s.a = s.b = c;
    s.radius = r;
    return s;
}
// The points a and b are the ends of the core segment, not the tips: the surface lies r beyond
// them, so a core from z 5 to 9 with radius 0.5 begins at z 4.5.
WorldShape capsule(glm::vec3 a, glm::vec3 b, float r) {
    WorldShape s = sphere(a, r);
    s.kind = WorldShape::Kind::Capsule;
    s.b = b;
    return s;
}
// Takes half sizes, so {1, 1, 1} is a box two units wide. The axes must be unit length and at
// right angles, which holds here because they are the world axes put through one rotation.
WorldShape box(glm::vec3 c, glm::vec3 half, float yawDegrees = 0.0f) {
    WorldShape s;
    s.kind = WorldShape::Kind::Box;
    s.a = c;
    s.half = half;
    // The turn is about y alone: axes[1] stays straight up and the box keeps its height whatever
    // the yaw. angleAxis wants radians, hence the conversion.
    const glm::quat q = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    s.axes[0] = q * glm::vec3(1, 0, 0);
    s.axes[1] = q * glm::vec3(0, 1, 0);
    s.axes[2] = q * glm::vec3(0, 0, 1);
    return s;
}

// The name ends up in the name of the test, so it must be unique within the suite and hold only
// letters, digits or underscores.
struct OverlapCase {
    const char* name;
    WorldShape a, b;
    bool overlap;
};
// Failures name the case rather than dump its bytes.
inline void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class Overlaps : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(Overlaps, AgreeWithTheGeometry) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(shapesOverlap(c.a, c.b), c.overlap);
    EXPECT_EQ(shapesOverlap(c.b, c.a), c.overlap) << "the test is symmetric";
}

// A unit box turned by 45 degrees reaches sqrt(2) along x; unturned only 1.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Overlaps,
    ::testing::Values(
        OverlapCase{"SpheresTouching", sphere({0, 0, 0}, 1), sphere({1.9f, 0, 0}, 1), true},
        OverlapCase{"SpheresApart", sphere({0, 0, 0}, 1), sphere({2.1f, 0, 0}, 1), false},
        OverlapCase{"SphereNearBoxCorner", sphere({1.3f, 1.3f, 0}, 0.5f), box({0, 0, 0}, {1, 1, 1}), true},
        OverlapCase{"SphereOffBoxCorner", sphere({1.4f, 1.4f, 0}, 0.5f), box({0, 0, 0}, {1, 1, 1}), false},
        OverlapCase{"SphereAndTurnedBoxCorner", sphere({1.7f, 0, 0}, 0.35f), box({0, 0, 0}, {1, 1, 1}, 45), true},
        OverlapCase{"SphereBesideUnturnedBox", sphere({1.7f, 0, 0}, 0.35f), box({0, 0, 0}, {1, 1, 1}), false},
        OverlapCase{"CapsuleAcrossBoxEdge", capsule({-3, 1.2f, 0}, {3, 1.2f, 0}, 0.3f), box({0, 0, 0}, {1, 1, 1}),
                    true},
        OverlapCase{"CapsuleAboveBox", capsule({-3, 1.4f, 0}, {3, 1.4f, 0}, 0.3f), box({0, 0, 0}, {1, 1, 1}), false},
        OverlapCase{"CapsulesCrossing", capsule({-2, 0, 0}, {2, 0, 0}, 0.2f),
                    capsule({0, -2, 0.3f}, {0, 2, 0.3f}, 0.2f), true},
        OverlapCase{"CapsulesParallel", capsule({-2, 0, 0}, {2, 0, 0}, 0.2f),
                    capsule({-2, 0.5f, 0}, {2, 0.5f, 0}, 0.2f), false},
        OverlapCase{"BoxesOnlyByTheTurn", box({0, 0, 0}, {1, 1, 1}, 45), box({2.3f, 0, 0}, {1, 1, 1}), true},
        OverlapCase{"BoxesApart", box({0, 0, 0}, {1, 1, 1}), box({2.3f, 0, 0}, {1, 1, 1}), false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The distance is read only when a hit is expected, so the misses just put 0 there.
struct RayCase {
    const char* name;
    WorldShape shape;
    bool hit;
    float distance;
};
// Failures name the case rather than dump its bytes.
inline void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class Rays : public ::testing::TestWithParam<RayCase> {};

// Every case shares one ray, from the origin along +z. Its direction has unit length, so the
// result is a distance in world units.
TEST_P(Rays, HitAtTheFirstSurfacePoint) {
    const RayCase& c = GetParam();
    const std::optional<float> t = rayDistance(Ray{{0, 0, 0}, {0, 0, 1}}, c.shape);
    // This has to stop the test on a mismatch: reading an empty optional below would be undefined.
    ASSERT_EQ(t.has_value(), c.hit);
    if (c.hit) {
        EXPECT_NEAR(*t, c.distance, 1e-4f);
    }
}

// A ray that starts inside a sphere counts as a miss, not as a hit at 0 or at the far side.
// CapsuleEnd runs along the capsule's own axis and so meets the round cap, CapsuleSide meets the
// flank, both at 5 - 0.5 = 4.5. CapsuleMissed passes 1 from the core with radius 0.5. The turned
// box shows its edge first, at 5 - 1.414 = 3.586.
INSTANTIATE_TEST_SUITE_P(Shapes, Rays,
                         ::testing::Values(RayCase{"Sphere", sphere({0, 0, 5}, 1), true, 4.0f},
                                           RayCase{"SphereBehind", sphere({0, 0, -5}, 1), false, 0},
                                           RayCase{"SphereFromInside", sphere({0, 0, 0}, 1), false, 0},
                                           RayCase{"CapsuleSide", capsule({-2, 0, 5}, {2, 0, 5}, 0.5f), true, 4.5f},
                                           RayCase{"CapsuleEnd", capsule({0, 0, 5}, {0, 0, 9}, 0.5f), true, 4.5f},
                                           RayCase{"CapsuleMissed", capsule({1, -2, 5}, {1, 2, 5}, 0.5f), false, 0},
                                           RayCase{"Box", box({0, 0, 5}, {1, 1, 1}), true, 4.0f},
                                           RayCase{"TurnedBox", box({0, 0, 5}, {1, 1, 1}, 45), true,
                                                   5.0f - 1.41421356f},
                                           RayCase{"BoxBeside", box({2.5f, 0, 5}, {1, 1, 1}), false, 0}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Many moving bodies among static volumes, a few of the bodies triggers and
// one body far wider than the rest: the sweep must find exactly the pairs
// that a check of every pair finds, step after step.
TEST(BroadPhase, FindsTheSamePairsAsCheckingEveryPair) {
    test::TestEngine engine{{false}};
    std::string scene;
    for (int i = 0; i < 60; ++i) {
        // Even numbers are spheres and odd ones boxes, all triggers without a Rigidbody, so two of
        // these never make a contact with each other.
        scene += "[[object]]\nname = \"V" + std::to_string(i) + "\"\ncomponents = [{ type = \"" +
                 (i % 2 ? "BoxCollider\", isTrigger = true, size = [1.5, 1.0, 2.0]"
                        : "SphereCollider\", isTrigger = true, radius = 0.8") +
                 " }]\n";
        // The two remainders mix shape and trigger: every third body is a capsule and every fourth
        // a trigger, so M0 and M12 are both. Two solid bodies never count as a contact, while a
        // trigger body counts with solid ones as well.
        scene += "[[object]]\nname = \"M" + std::to_string(i) + "\"\ncomponents = [{ type = \"" +
                 (i % 3 ? "SphereCollider\", radius = 0.5"
                        : "CapsuleCollider\", radius = 0.3, height = 1.5, direction = 0") +
                 (i % 4 ? "" : ", isTrigger = true") + " }, { type = \"Rigidbody\" }]\n";
    }
    // A swim area far wider than the rest, and one wide body.
    scene +=
        "[[object]]\nname = \"Area\"\ncomponents = [{ type = \"BoxCollider\", isTrigger = true, size = [12.0, 2.0, 12.0] }]\n";
    // Its radius is 3.0 against 0.5 for the round bodies, so a search reach taken from a typical
    // body would lose some of its pairs. It is solid and counts only with triggers.
    scene +=
        "[[object]]\nname = \"Whale\"\ncomponents = [{ type = \"SphereCollider\", radius = 3.0 }, { type = \"Rigidbody\" }]\n";
    engine.loadText(scene);
    // The fixed seed repeats a failure on the next run. Only the generator's numbers are set by
    // the standard, not those of the distributions, so another standard library places things
    // differently.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-8.0f, 8.0f), turn(0.0f, 360.0f);
    std::vector<Collider*> all;
    for (int i = 0; i < 60; ++i) {
        GameObject& v = engine.at("V" + std::to_string(i));
        // The small factor keeps heights within 1.6 of zero, so the crowd stays flat and overlaps
        // are frequent. The braces also fix the order of the three draws from left to right.
        v.localPosition() = {coord(rng), coord(rng) * 0.2f, coord(rng)};
        v.localRotation() = quatFromEuler({0, turn(rng), 0});
        all.push_back(v.getComponent<Collider>());
        all.push_back(engine.at("M" + std::to_string(i)).getComponent<Collider>());
    }
    all.push_back(engine.at("Area").getComponent<Collider>());
    all.push_back(engine.at("Whale").getComponent<Collider>());
    Physics& physics = engine.engine().physics();
    for (int round = 0; round < 40; ++round) {
        engine.at("Whale").localPosition() = {coord(rng), 0.0f, coord(rng)};
        // Statics move, vanish and come back now and then too.
        engine.at("V" + std::to_string(round * 3 % 60)).localPosition() = {coord(rng), 0.0f, coord(rng)};
        GameObject& flicker = engine.at("V" + std::to_string(round * 7 % 60));
        flicker.setActive(!flicker.activeSelf());
        for (int i = 0; i < 60; ++i) {
            GameObject& m = engine.at("M" + std::to_string(i));
            m.localPosition() = {coord(rng), coord(rng) * 0.2f, coord(rng)};
            m.localRotation() = quatFromEuler({turn(rng), turn(rng), 0});
        }
        // Every move of the round has to come before this step, and none may follow it until the
        // checks are done: they compare the contacts it found with the shapes as they stand now.
        engine.frames(1, 0.02f);
        int expected = 0;
        // Starting b after a visits each unordered pair once: 122 colliders give 7381 pairs, and
        // none is added to the expected count twice.
        for (std::size_t a = 0; a < all.size(); ++a)
            for (std::size_t b = a + 1; b < all.size(); ++b) {
                // The rule for a contact, written out without any broad phase: both colliders
                // active, at least one a trigger, at least one with a Rigidbody, and the shapes
                // overlapping. The shape test stands last so that it runs only for pairs that
                // could count.
                const bool counts = all[a]->isActiveAndEnabled() && all[b]->isActiveAndEnabled() &&
                                    (all[a]->isTrigger() || all[b]->isTrigger()) &&
                                    (all[a]->attachedRigidbody() || all[b]->attachedRigidbody()) &&
                                    shapesOverlap(all[a]->worldShape(), all[b]->worldShape());
                expected += counts;
                ASSERT_EQ(physics.touching(*all[a], *all[b]), counts) << "round " << round;
            }
        // The pairs were checked one by one above; the total also catches a pair stored twice or
        // left over from an earlier round.
        ASSERT_EQ(physics.contactCount(), static_cast<std::size_t>(expected));
    }
}

// More statics than the grid has buckets at the start: it grows, and every
// body still meets exactly the statics it overlaps.
TEST(BroadPhase, ManyStaticsStillMeetEveryBodyThatOverlapsThem) {
    test::TestEngine engine{{false}};
    std::string scene;
    // The statics form a lattice one unit apart, 60 along x and 50 along z: V61 stands at (1, 0,
    // 1). With radius 0.3 they do not touch each other.
    for (int i = 0; i < 3000; ++i)
        scene += "[[object]]\nname = \"V" + std::to_string(i) + "\"\nposition = [" + std::to_string(i % 60) + ", 0, " +
                 std::to_string(i / 60) +
                 "]\ncomponents = [{ type = \"SphereCollider\", isTrigger = true, radius = 0.3 }]\n";
    // A body reaches a static within 0.6 + 0.3 = 0.9 of its centre. In the middle of four statics
    // each is 0.71 away, so all four must be found; inside the lattice there is always at least
    // one.
    for (int i = 0; i < 20; ++i)
        scene += "[[object]]\nname = \"M" + std::to_string(i) +
                 "\"\ncomponents = [{ type = \"SphereCollider\", radius = 0.6 }, { type = \"Rigidbody\" }]\n";
    engine.loadText(scene);
    std::vector<Collider*> statics, bodies;
    for (int k = 0; k < 3000; ++k) statics.push_back(engine.at("V" + std::to_string(k)).getComponent<Collider>());
    for (int i = 0; i < 20; ++i) bodies.push_back(engine.at("M" + std::to_string(i)).getComponent<Collider>());
    std::mt19937 rng(3);
    // The range goes one unit past the last row and column of statics, at x 59 and z 49, so a body
    // may also land on the rim or just beyond it.
    std::uniform_real_distribution<float> across(0.0f, 60.0f), down(0.0f, 50.0f);
    Physics& physics = engine.engine().physics();
    for (int round = 0; round < 5; ++round) {
        for (Collider* m : bodies) m->gameObject().localPosition() = {across(rng), 0.0f, down(rng)};
        engine.frames(1, 0.02f);
        std::size_t expected = 0;
        for (const Collider* m : bodies)
            for (const Collider* v : statics) {
                // The overlap alone decides here, since every static is an active trigger and
                // every body is active, solid and has a Rigidbody.
                const bool counts = shapesOverlap(m->worldShape(), v->worldShape());
                expected += counts;
                ASSERT_EQ(physics.touching(*m, *v), counts) << "round " << round << ", " << v->gameObject().name();
            }
        // Bodies may overlap one another, but two solid ones are no contact, so the total holds
        // body-static pairs only.
        ASSERT_EQ(physics.contactCount(), expected);
    }
}

// Bodies that drift a little each step keep what they found around them and
// are only placed again; a static shown, hidden or moved beside one must
// still be met at once, also after the grid grew under them (a crowd of
// statics far off shown at once).
TEST(BroadPhase, SlowBodiesMeetEveryChangeBesideThemBeforeAndAfterTheGridGrows) {
    test::TestEngine engine{{false}};
    std::string scene;
    for (int i = 0; i < 12; ++i)  // spheres, and capsules lying along the way they swim
        scene += "[[object]]\nname = \"M" + std::to_string(i) + "\"\nposition = [" + std::to_string(i * 3) +
                 ", 0, 1]\ncomponents = [{ type = " +
                 (i % 2 ? "\"CapsuleCollider\", radius = 0.3, height = 1.6, direction = 2"
                        : "\"SphereCollider\", radius = 0.4") +
                 " }, { type = \"Rigidbody\" }]\n";
    for (int i = 0; i < 12; ++i)
        scene +=
            "[[object]]\nname = \"V" + std::to_string(i) + "\"\nposition = [" + std::to_string(i * 3) +
            ", 0, 2]\nactive = false\ncomponents = [{ type = \"SphereCollider\", isTrigger = true, radius = 0.3 }]\n";
    // They stand at x 500 to 549 while the bodies stay at x 0 to 33, so they can change the grid
    // but never a contact checked below.
    for (int i = 0; i < 2500; ++i)
        scene += "[[object]]\nname = \"F" + std::to_string(i) + "\"\nposition = [" + std::to_string(500 + i % 50) +
                 ", 0, " + std::to_string(i / 50) +
                 "]\nactive = false\ncomponents = [{ type = \"SphereCollider\", isTrigger = true, radius = 0.3 }]\n";
    engine.loadText(scene);
    std::vector<Collider*> bodies, near;
    for (int i = 0; i < 12; ++i) {
        bodies.push_back(engine.at("M" + std::to_string(i)).getComponent<Collider>());
        near.push_back(engine.at("V" + std::to_string(i)).getComponent<Collider>());
    }
    const Physics& physics = engine.engine().physics();
    for (int step = 0; step < 120; ++step) {
        // In 120 steps a body goes from z 1 to 3.4, past the static line at z 2. A sphere touches
        // within 0.4 + 0.3 = 0.7, so it comes into reach, crosses and leaves again in one run.
        for (Collider* m : bodies) m->gameObject().localPosition().z += 0.02f;  // towards the statics
        GameObject& v = near[step % 12]->gameObject();
        // 5 and 12 share no factor, so each static gets its turn twice, 60 steps apart: V0 is
        // shown at step 0 and hidden at step 60, V5 at 5 and 65.
        if (step % 5 == 0) v.setActive(!v.activeSelf());
        if (step % 7 == 0) v.localPosition().x += step % 2 ? 0.5f : -0.5f;
        // At this step the bodies are at about z 2.2, still beside their statics, so what they
        // kept from before the growth is put to the test while it matters.
        if (step == 60)
            for (int i = 0; i < 2500; ++i) engine.at("F" + std::to_string(i)).setActive(true);
        engine.frames(1, 0.02f);
        for (const Collider* m : bodies)
            for (const Collider* s : near) {
                // The distant crowd is left out of the comparison, and so is the total count.
                const bool counts = s->isActiveAndEnabled() && shapesOverlap(m->worldShape(), s->worldShape());
                ASSERT_EQ(physics.touching(*m, *s), counts)
                    << "step " << step << ", " << m->gameObject().name() << " and " << s->gameObject().name();
            }
    }
}

// Bodies resting inside swim areas: whatever an area does (shrinks, moves,
// turns, hides, another one comes before it), each body's contact with it
// follows at the same step; so does that of a body swimming out slowly.
TEST(BroadPhase, BodiesAtRestInsideSwimAreasFollowEveryChangeOfThem) {
    test::TestEngine engine{{false}};
    std::string scene;
    for (int i = 0; i < 8; ++i)
        scene += "[[object]]\nname = \"M" + std::to_string(i) + "\"\nposition = [" + std::to_string(i * 4 - 14) +
                 ", 0, 0]\ncomponents = [{ type = \"SphereCollider\", radius = 0.5 }, { type = \"Rigidbody\" }]\n";
    for (const char* area : {"A", "B"})
        scene += std::string("[[object]]\nname = \"") + area +
                 "\"\ncomponents = [{ type = \"BoxCollider\", isTrigger = true, size = [40.0, 10.0, 40.0] }]\n";
    engine.loadText(scene);
    GameObject& a = engine.at("A");
    GameObject& b = engine.at("B");
    // Hidden before the first step, so that its later showing brings in an area the bodies have
    // not met.
    b.setActive(false);
    auto& aBox = a.component<BoxCollider>();
    // Each change builds on the state the ones before it left, so their order matters. The first
    // does nothing and checks the plain start.
    const std::function<void()> changes[] = {
        [] {},
        [&] {
            aBox.setSize({20.0f, 10.0f, 40.0f});
        },  // the bodies at the ends are left outside
        [&] {
            aBox.setSize({40.0f, 10.0f, 40.0f});
        },
        [&] { a.localPosition().x += 15.0f; },
        [&] {
            // Area A is centred on x 15 by now and spans -5 to 35, leaving out the bodies at -14,
            // -10 and -6. Turned, its corner reaches 15 - 28.3 = -13.3, which takes in -10 and -6
            // again; the body at -14 is still 0.7 from the corner, more than its radius.
            a.localRotation() = quatFromEuler({0.0f, 45.0f, 0.0f});
        },
        [&] {
            a.localRotation() = quatFromEuler({0.0f, 0.0f, 0.0f});
        },
        [&] { b.setActive(true); },  // a second area, filed before or after the first
        [&] { a.setActive(false); },
        [&] { a.localPosition().x -= 15.0f; },
        [&] { a.setActive(true); },
        [&] { b.setActive(false); },
    };
    // ...and one body swims out of them slowly at the end.
    std::vector<Collider*> bodies;
    bodies.reserve(8);
    for (int i = 0; i < 8; ++i) bodies.push_back(engine.at("M" + std::to_string(i)).getComponent<Collider>());
    const Physics& physics = engine.engine().physics();
    int step = 0;
    // From x -14 the body has to pass -20.5, the area's side at -20 plus its own radius, which
    // takes about 65 of the 90 steps of the last change.
    const auto swimOut = [&] { bodies[0]->gameObject().localPosition().x -= 0.1f; };
    for (const auto& change : changes) {
        change();
        // Comparing addresses works only because the loop variable is a reference into the array;
        // a copy would never equal the last element.
        const bool last = &change == &changes[std::size(changes) - 1];
        // The first step after a change must already show it; the two more let the bodies settle,
        // so the next change meets them at rest.
        for (int k = 0; k < (last ? 90 : 3); ++k, ++step) {
            if (last) swimOut();
            engine.frames(1, 0.02f);
            for (const Collider* m : bodies)
                for (const GameObject* area : {&a, &b}) {
                    const Collider& v = area->component<Collider>();
                    EXPECT_EQ(physics.touching(*m, v),
                              v.isActiveAndEnabled() && shapesOverlap(m->worldShape(), v.worldShape()))
                        << "step " << step << ", " << m->gameObject().name() << " in " << area->name();
                }
        }
    }
}

// Boxes on the edges of the grid's cells and past its ends: on a cell
// boundary, just below zero, clamped far out, at infinity and NaN. A body
// beside a volume at each place meets it exactly when their shapes say so.
TEST(BroadPhase, BodiesOnCellEdgesAndFarOutMeetTheVolumesBesideThem) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // 3.9999998 is the nearest float below 4, and -0.0 equals 0.0 but carries the sign of a
    // negative number.
    const float places[] =
        {0.0f,  -0.0f,  4.0f,    -4.0f,  -1.0e-7f, 3.9999998f, 7.9f,
         -8.1f, 1.0e7f, -1.0e7f, 5.0e7f, inf,      -inf,       std::numeric_limits<float>::quiet_NaN()};
    test::TestEngine engine{{false}};
    std::string scene;
    const int n = static_cast<int>(std::size(places));
    for (int i = 0; i < n; ++i) {
        scene += "[[object]]\nname = \"V" + std::to_string(i) +
                 "\"\ncomponents = [{ type = \"SphereCollider\", isTrigger = true, radius = 0.5 }]\n";
        scene += "[[object]]\nname = \"M" + std::to_string(i) +
                 "\"\ncomponents = [{ type = \"SphereCollider\", radius = 0.5 }, { type = \"Rigidbody\" }]\n";
    }
    engine.loadText(scene);
    for (int i = 0; i < n; ++i) {
        // Taking z three places further on, wrapping at the end, pairs each x with a different z:
        // x 5.0e7 goes with z NaN, and x infinity with z 0.
        const float x = places[i], z = places[(i + 3) % n];
        // Ten units of height between the places keep them apart, so each volume can meet only its
        // own body.
        engine.at("V" + std::to_string(i)).localPosition() = {x, static_cast<float>(i) * 10.0f, z};
        // The offset is 0.42 in all, well inside the 1.0 at which the two spheres touch. At 1.0e7
        // neighbouring floats are 1 apart, so there it rounds away.
        engine.at("M" + std::to_string(i)).localPosition() = {x + 0.3f, static_cast<float>(i) * 10.0f, z - 0.3f};
    }
    engine.frames(2, 0.02f);
    const Physics& physics = engine.engine().physics();
    for (int i = 0; i < n; ++i) {
        const Collider& v = engine.at("V" + std::to_string(i)).component<Collider>();
        const Collider& m = engine.at("M" + std::to_string(i)).component<Collider>();
        // No fixed answer is written down, because infinities and NaN give distances that are no
        // numbers; the physics only has to agree with the shape test.
        EXPECT_EQ(physics.touching(v, m), shapesOverlap(v.worldShape(), m.worldShape()))
            << "x " << places[i] << ", z " << places[(i + 3) % n];
    }
}

// The untagged camera comes first in the scene, so picking simply the first camera would cast from
// z 100 and fail. No frame is run here: the rays must work straight after loading.
TEST(ScreenRay, HitsTheNearestColliderThroughTheMainCamera) {
    test::TestEngine engine{{false}};
    engine.loadText(R"(
[[object]]
name = "Other Camera"
position = [0.0, 0.0, 100.0]
components = [{ type = "Camera" }]
[[object]]
name = "Main Camera"
tag = "MainCamera"
components = [{ type = "Camera", fieldOfView = 60.0 }]
[[object]]
name = "Far"
position = [0.0, 0.0, 10.0]
components = [{ type = "SphereCollider", radius = 1.0 }]
[[object]]
name = "Near"
position = [0.0, 0.0, 5.0]
components = [{ type = "BoxCollider", isTrigger = true }]
[[object]]
name = "Upper Left"
position = [-4.0, 2.0, 6.0]
components = [{ type = "SphereCollider", radius = 0.5 }]
)");
    Physics& physics = engine.engine().physics();
    // The middle of the 1280x720 reference screen looks straight along +z, where Near and Far
    // stand in line.
    auto centre = physics.raycastFromScreen({640.0f, 360.0f});
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->collider->gameObject().name(), "Near");
    // Near gives no size and is hit at 5 - 0.5, the front of a box one unit wide. It is a trigger,
    // so the ray must not pass through triggers.
    EXPECT_NEAR(centre->distance, 4.5f, 1e-4f);

    // (-4, 2, 6) seen from the origin with a 60-degree view on 1280x720.
    const float tanHalf = std::tan(glm::radians(30.0f));
    // Comes to about (224, 152). The view angle is the vertical one, so x is divided by the aspect
    // as well; screen y grows downwards, so an object above the middle gets a y below 360.
    const glm::vec2 upperLeft{640.0f * (1.0f + (-4.0f / 6.0f) / (tanHalf * 1280.0f / 720.0f)),
                              360.0f * (1.0f - (2.0f / 6.0f) / tanHalf)};
    auto side = physics.raycastFromScreen(upperLeft);
    ASSERT_TRUE(side);
    EXPECT_EQ(side->collider->gameObject().name(), "Upper Left");

    // Hiding takes effect on the very next ray, with no step between.
    engine.at("Near").setActive(false);
    EXPECT_EQ(physics.raycastFromScreen({640.0f, 360.0f})->collider->gameObject().name(), "Far");
    EXPECT_FALSE(physics.raycastFromScreen({10.0f, 700.0f}));

    // A 21:9 window widens the reference screen: the same object then sits
    // at the point of the wider screen where the window draws it.
    ReferenceScreen wide;
    wide.size = {1680.0f, 720.0f};
    wide.safeMax = wide.size;
    engine->ui().setReferenceScreen(wide);
    // The point moves to x 424, still 416 from the middle as on the narrower screen, because the
    // height sets the scale. The y is unchanged for the same reason.
    const glm::vec2 upperLeftWide{840.0f * (1.0f + (-4.0f / 6.0f) / (tanHalf * 1680.0f / 720.0f)), upperLeft.y};
    auto wideSide = physics.raycastFromScreen(upperLeftWide);
    ASSERT_TRUE(wideSide);
    EXPECT_EQ(wideSide->collider->gameObject().name(), "Upper Left");
}

}  // namespace
}  // namespace tb
