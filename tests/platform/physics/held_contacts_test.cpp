// Bodies at rest inside swim areas keep their contacts with them from one
// step to the next without a fresh look; every way such a contact can end or
// begin must still be seen at the very step it happens.
#include "platform/physics/collider.h"
#include "platform/physics/shapes.h"
#include "platform/physics/physics.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tb {
namespace {

std::string heldContactsScene() {
    std::string scene;
    // Three swim areas, wide enough to be met apart from the grid: two
    // triggers and a solid one (a trigger body counts with it), the
    // solid one with bodies in its middle; a small volume filed in the grid.
    const char* areas[] = {
        "Sea\"\nposition = [0, 0, 0]\ncomponents = [{ type = \"BoxCollider\", isTrigger = true, size = [60.0, 10.0, 60.0] }]\n",
        "Reef\"\nposition = [5, 0, 5]\ncomponents = [{ type = \"BoxCollider\", size = [40.0, 6.0, 40.0] }]\n",
        "Bay\"\nposition = [-8, 0, -8]\ncomponents = [{ type = \"BoxCollider\", isTrigger = true, size = [36.0, 6.0, 36.0] }]\n",
        "Buoy\"\nposition = [-3, 0, 4]\ncomponents = [{ type = \"SphereCollider\", isTrigger = true, radius = 1.0 }]\n"};
    for (const char* area : areas) scene += std::string("[[object]]\nname = \"") + area;
    for (int i = 0; i < 10; ++i) {
        const float x = i < 3 ? 5.0f : static_cast<float>(i * 3 - 15),
                    z = i < 3 ? 5.0f : static_cast<float>(i % 4 * 3 - 6);
        scene += "[[object]]\nname = \"M" + std::to_string(i) + "\"\nposition = [" + std::to_string(x) + ", 0, " +
                 std::to_string(z) + "]\ncomponents = [{ type = \"" +
                 (i % 2 ? "SphereCollider\", radius = 0.5"
                        : "CapsuleCollider\", radius = 0.3, height = 1.5, direction = 2") +
                 (i % 3 ? "" : ", isTrigger = true") + " }, { type = \"Rigidbody\" }]\n";
    }
    return scene;
}

bool pairCounts(const Collider& a, const Collider& b) {
    return a.isActiveAndEnabled() && b.isActiveAndEnabled() && (a.isTrigger() || b.isTrigger()) &&
           (a.attachedRigidbody() || b.attachedRigidbody()) && shapesOverlap(a.worldShape(), b.worldShape());
}

// Mostly small drifts that keep the bodies where they were, and now and then
// between two steps: a jump across an edge, a body hidden or shown, a body or
// an area made a trigger or not, the solid area shrunk to a small volume and
// back, an area moved, or a body's contacts brought up to date while it was
// away and then put back.
TEST(HeldContacts, FollowEveryChangeOfTheBodiesAndTheAreas) {
    test::TestEngine engine{{false}};
    engine.loadText(heldContactsScene());
    std::vector<GameObject*> bodies, areas;
    std::vector<Collider*> all;
    bodies.reserve(10);
    all.reserve(14);
    for (int i = 0; i < 10; ++i) bodies.push_back(&engine.at("M" + std::to_string(i)));
    for (const char* name : {"Sea", "Reef", "Bay", "Buoy"}) areas.push_back(&engine.at(name));
    for (GameObject* o : areas) all.push_back(o->getComponent<Collider>());
    for (GameObject* o : bodies) all.push_back(o->getComponent<Collider>());
    Physics& physics = engine.engine().physics();
    auto& reef = areas[1]->component<BoxCollider>();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> drift(-0.04f, 0.04f), chance(0.0f, 1.0f), jump(-4.0f, 4.0f);
    std::uniform_int_distribution<std::size_t> anyBody(0, bodies.size() - 1), anyArea(0, 2);
    GameObject* showNext = nullptr;
    for (int step = 0; step < 800; ++step) {
        if (showNext) std::exchange(showNext, nullptr)->setActive(true);
        for (GameObject* b : bodies) b->localPosition() += glm::vec3(drift(rng), 0.0f, drift(rng));
        const float roll = chance(rng);
        GameObject& body = *bodies[anyBody(rng)];
        Collider& bodyCollider = *body.getComponent<Collider>();
        if (roll < 0.04f) {
            body.localPosition() += glm::vec3(jump(rng), 0.0f, jump(rng));
        } else if (roll < 0.07f) {
            body.setActive(!body.activeSelf());
        } else if (roll < 0.09f) {
            bodyCollider.setIsTrigger(!bodyCollider.isTrigger());
        } else if (roll < 0.11f) {
            Collider& area = *areas[anyArea(rng)]->getComponent<Collider>();
            area.setIsTrigger(!area.isTrigger());
        } else if (roll < 0.13f) {
            reef.setSize(reef.size().x > 3.0f ? glm::vec3(2.0f) : glm::vec3(40.0f, 6.0f, 40.0f));
        } else if (roll < 0.15f) {
            areas[anyArea(rng)]->localPosition().x += jump(rng) * 0.25f;
        } else if (roll < 0.18f) {
            body.localPosition().y += 100.0f;
            physics.syncContactsOf(bodyCollider);
            body.localPosition().y -= 100.0f;
        } else if (roll < 0.21f && body.activeSelf()) {
            body.setActive(false);  // for this one step
            showNext = &body;
        } else if (roll < 0.22f) {
            // Its contacts go with it; the same collider, added again, takes
            // the same place among the areas as before.
            Collider& area = *areas[anyArea(rng)]->getComponent<Collider>();
            physics.remove(area);
            physics.add(area);
        }
        engine.frames(1, 0.02f);
        int expected = 0;
        for (std::size_t a = 0; a < all.size(); ++a)
            for (std::size_t b = a + 1; b < all.size(); ++b) {
                const bool counts = pairCounts(*all[a], *all[b]);
                expected += counts;
                ASSERT_EQ(physics.touching(*all[a], *all[b]), counts)
                    << "step " << step << ": " << all[a]->gameObject().name() << " and " << all[b]->gameObject().name();
            }
        ASSERT_EQ(physics.contactCount(), static_cast<std::size_t>(expected)) << "step " << step;
    }
}

// A volume that shrinks while a body is in it stops being a swim area and is
// met through the grid; a body that then drifts out of it, staying where its
// other contacts hold, leaves it at that step.
TEST(HeldContacts, ABodyLeavesAVolumeThatStoppedBeingLargeAtTheStep) {
    test::TestEngine engine{{false}};
    engine.loadText(
        "[[object]]\nname = \"Sea\"\ncomponents = [{ type = \"BoxCollider\", isTrigger = true, size = [60.0, 10.0, 60.0] }]\n"
        "[[object]]\nname = \"Reef\"\ncomponents = [{ type = \"BoxCollider\", isTrigger = true, size = [40.0, 6.0, 40.0] }]\n"
        "[[object]]\nname = \"Fish\"\nposition = [1.3, 0, 0]\n"
        "components = [{ type = \"SphereCollider\", radius = 0.5 }, { type = \"Rigidbody\" }]\n");
    const Physics& physics = engine.engine().physics();
    const Collider& fish = *engine.at("Fish").getComponent<Collider>();
    const Collider& sea = *engine.at("Sea").getComponent<Collider>();
    auto& reef = engine.at("Reef").component<BoxCollider>();
    engine.frames(3, 0.02f);
    ASSERT_TRUE(physics.touching(fish, reef) && physics.touching(fish, sea));
    reef.setSize(glm::vec3(2.0f));  // the fish's middle 0.3 from its side
    engine.frames(3, 0.02f);
    ASSERT_TRUE(physics.touching(fish, reef) && physics.touching(fish, sea));
    engine.at("Fish").localPosition().x += 0.3f;  // 0.6 from it now, radius 0.5
    engine.frames(1, 0.02f);
    EXPECT_FALSE(physics.touching(fish, reef));
    EXPECT_TRUE(physics.touching(fish, sea));
    EXPECT_EQ(physics.contactCount(), 1u);
    // Taken out of the physics and put back between two steps: the contact
    // it lost is found anew.
    Physics& same = engine.engine().physics();
    same.remove(*engine.at("Sea").getComponent<Collider>());
    same.add(*engine.at("Sea").getComponent<Collider>());
    engine.frames(1, 0.02f);
    EXPECT_TRUE(physics.touching(fish, sea));
}

}  // namespace
}  // namespace tb
