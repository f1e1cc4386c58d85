// The physics keeps each collider's shape until something in its transform
// chain changes. These move, hide and re-parent the ancestors of static
// volumes that share a parent, and check the volumes follow.
#include "platform/engine/script.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace tb {
namespace {

class Touches : public Script {
public:
    static const char* className() { return "Touches"; }
    static void describe(ScriptClass<Touches>&) {}
    void onTriggerEnter(Collider& other) override { log().info(other.gameObject().name() + " in"); }
    void onTriggerExit(Collider& other) override { log().info(other.gameObject().name() + " out"); }
};

// Two volumes side by side under Holder, under Base; a body far away on x.
const char* kScene = R"(
[[object]]
name = "Base"
[[object]]
name = "Holder"
parent = "Base"
[[object]]
name = "V0"
parent = "Base/Holder"
components = [{ type = "SphereCollider", isTrigger = true, radius = 0.5 }]
[[object]]
name = "V1"
parent = "Base/Holder"
position = [10.0, 0.0, 0.0]
components = [{ type = "SphereCollider", isTrigger = true, radius = 0.5 }]
[[object]]
name = "Other"
position = [100.0, 0.0, 0.0]
[[object]]
name = "Body"
position = [30.0, 0.0, 0.0]
components = [{ type = "SphereCollider", radius = 0.5 }, { type = "Rigidbody" }, { type = "Touches" }]
)";

class PoseCacheTest : public ::testing::Test {
protected:
    test::TestEngine engine{{false}, [](ScriptRegistry& r) { r.add<Touches>(); }};

    void SetUp() override {
        engine.loadText(kScene);
        step();
    }
    void step() { engine.frames(1, 0.02f); }
    int count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : engine.logLines()) n += l == line;
        return n;
    }
};

// The second volume is checked after its sibling has seen the shared
// ancestors, so a shortcut taken for siblings would show here.
TEST_F(PoseCacheTest, MovingAnyAncestorMovesEverySiblingVolume) {
    for (const char* mover : {"Base", "Base/Holder"}) {
        SCOPED_TRACE(mover);
        GameObject& moved = engine.at(mover);
        moved.localPosition() = {20.0f, 0.0f, 0.0f};  // V1 lands on the body
        step();
        EXPECT_EQ(count("V1 in"), 1);
        EXPECT_EQ(count("V0 in"), 0);
        moved.localPosition() = {30.0f, 0.0f, 0.0f};  // now V0 does
        step();
        EXPECT_EQ(count("V1 out"), 1);
        EXPECT_EQ(count("V0 in"), 1);
        moved.localPosition() = {0.0f, 0.0f, 0.0f};
        step();
        EXPECT_EQ(count("V0 out"), 1);
        engine.log().clearCaptured();  // a fresh count for the next mover
    }
}

// The cache skips objects whose transforms nobody asked to write; every way
// a script moves an object must count as asking.
TEST_F(PoseCacheTest, EveryWayOfMovingAnAncestorIsSeen) {
    struct Mover {
        const char* name;
        void (*move)(GameObject& holder);
        float v1After;  // where V1 ends up on x, and the body waits for it
    };
    const Mover movers[] = {
        {"one coordinate", [](GameObject& h) { h.localPosition().x = 20.0f; }, 30.0f},
        {"world position",
         [](GameObject& h) {
             h.setPosition({20.0f, 0.0f, 0.0f});
         },
         30.0f},
        {"translate",
         [](GameObject& h) {
             h.translate({20.0f, 0.0f, 0.0f}, Space::World);
         },
         30.0f},
        {"scale",
         [](GameObject& h) {
             h.localScale() = {3.0f, 1.0f, 1.0f};
         },
         30.0f},
        {"euler angles",
         [](GameObject& h) {
             h.setLocalEulerAngles({0.0f, 180.0f, 0.0f});
         },
         -10.0f},
    };
    GameObject& holder = engine.at("Base/Holder");
    for (const Mover& m : movers) {
        SCOPED_TRACE(m.name);
        engine.at("Body").localPosition() = {m.v1After, 0.0f, 0.0f};
        step();
        m.move(holder);
        step();
        EXPECT_EQ(count("V1 in"), 1);
        holder.localPosition() = glm::vec3(0.0f);
        holder.localRotation() = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        holder.localScale() = glm::vec3(1.0f);
        engine.at("Body").localPosition() = {30.0f, 0.0f, 0.0f};
        step();
        engine.log().clearCaptured();
    }
}

TEST_F(PoseCacheTest, AVolumeHiddenWhileItsParentMovedIsWhereTheParentTookIt) {
    engine.at("Base/Holder/V1").setActive(false);
    step();
    engine.at("Base/Holder").localPosition() = {20.0f, 0.0f, 0.0f};
    step();
    step();
    engine.at("Base/Holder/V1").setActive(true);
    step();
    EXPECT_EQ(count("V1 in"), 1);
}

TEST_F(PoseCacheTest, AReparentedVolumeFollowsItsNewParent) {
    engine.at("Other").localPosition() = {20.0f, 0.0f, 0.0f};
    engine.at("Base/Holder/V1").setParent(&engine.at("Other"), false);  // local (10, 0, 0) kept
    step();
    EXPECT_EQ(count("V1 in"), 1);
    engine.at("Other").localPosition() = {0.0f, 0.0f, 0.0f};
    step();
    EXPECT_EQ(count("V1 out"), 1);
}

SphereCollider& v1(test::TestEngine& e) { return e.at("Base/Holder/V1").component<SphereCollider>(); }

// A volume that has stood still for a while is passed over until something
// it hangs from is written or its collider changes: each way must wake it.
TEST_F(PoseCacheTest, EveryWayOfChangingAStillVolumeIsSeen) {
    struct Change {
        const char* name;
        void (*apply)(test::TestEngine& e);
        void (*undo)(test::TestEngine& e);
    };
    const Change changes[] = {
        {"radius", [](test::TestEngine& e) { v1(e).setRadius(20.0f); },
         [](test::TestEngine& e) { v1(e).setRadius(0.5f); }},
        {"centre",
         [](test::TestEngine& e) {
             v1(e).setCenter({20.0f, 0.0f, 0.0f});
         },
         [](test::TestEngine& e) { v1(e).setCenter(glm::vec3(0.0f)); }},
        // Other was moved while nobody watched it; the re-parent is what counts.
        {"an ancestor re-parented",
         [](test::TestEngine& e) {
             e.at("Other").localPosition() = {20.0f, 0.0f, 0.0f};
             e.at("Base/Holder").setParent(&e.at("Other"), false);
         },
         [](test::TestEngine& e) { e.at("Other/Holder").setParent(&e.at("Base"), false); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 3; ++i) step();
        c.apply(engine);
        step();
        EXPECT_EQ(count("V1 in"), 1);
        c.undo(engine);
        step();
        EXPECT_EQ(count("V1 out"), 1);
        engine.log().clearCaptured();
    }
}

// Turning a still trigger volume solid ends its contact with the solid body.
TEST_F(PoseCacheTest, AStillVolumeMadeSolidLetsGoOfTheBody) {
    engine.at("Body").localPosition() = {10.0f, 0.0f, 0.0f};
    for (int i = 0; i < 3; ++i) step();
    ASSERT_EQ(count("V1 in"), 1);
    engine.at("Base/Holder/V1").component<SphereCollider>().setIsTrigger(false);
    step();
    EXPECT_EQ(count("V1 out"), 1);
}

// Disabling or showing a volume again wakes it; so does a disable made while
// construction holds the hooks back, which no onDisable tells of.
TEST_F(PoseCacheTest, AStillVolumeTurnedOffOrOnIsSeen) {
    engine.at("Body").localPosition() = {10.0f, 0.0f, 0.0f};
    for (int i = 0; i < 3; ++i) step();
    const Physics& physics = engine.engine().physics();
    Collider& volume = v1(engine);
    const Collider& body = engine.at("Body").component<Collider>();
    ASSERT_TRUE(physics.touching(volume, body));
    engine.at("Base/Holder").setActive(false);
    step();
    EXPECT_FALSE(physics.touching(volume, body));
    engine.at("Base/Holder").setActive(true);
    step();
    EXPECT_TRUE(physics.touching(volume, body));
    for (int i = 0; i < 3; ++i) step();
    World& world = engine->world();
    world.beginConstruction();
    volume.setEnabled(false);
    world.endConstruction({});
    step();
    EXPECT_FALSE(physics.touching(volume, body));
}

// A body that only moves is placed again from its kept shape, which holds
// only under a parent at rest at the identity. Under each parent here a
// capsule swims past a volume beside it in small steps, and its contact
// follows the shapes at every step.
TEST_F(PoseCacheTest, ABodySwimmingUnderAnyStillParentMeetsWhatItsShapeMeets) {
    const char* parents[] = {"", "position = [3.0, 0.0, 0.0]\n", "rotation = [0.0, 90.0, 0.0]\n",
                             "scale = [2.0, 2.0, 2.0]\n"};
    for (const char* parent : parents) {
        SCOPED_TRACE(parent);
        engine.loadText(std::string("[[object]]\nname = \"Pool\"\n") + parent + R"(
[[object]]
name = "Swimmer"
parent = "Pool"
position = [0.0, 0.0, -3.0]
components = [{ type = "CapsuleCollider", radius = 0.3, height = 1.6, direction = 2 }, { type = "Rigidbody" }]
[[object]]
name = "Volume"
parent = "Pool"
position = [0.0, 0.0, 1.0]
components = [{ type = "SphereCollider", isTrigger = true, radius = 0.5 }]
)");
        const Physics& physics = engine.engine().physics();
        const Collider& swimmer = engine.at("Pool/Swimmer").component<Collider>();
        const Collider& volume = engine.at("Pool/Volume").component<Collider>();
        int touched = 0;
        for (int i = 0; i < 120; ++i) {
            engine.at("Pool/Swimmer").localPosition().z += 0.05f;
            step();
            const bool overlap = shapesOverlap(swimmer.worldShape(), volume.worldShape());
            ASSERT_EQ(physics.touching(swimmer, volume), overlap) << "step " << i;
            touched += overlap;
        }
        EXPECT_GT(touched, 0) << "the swimmer's way crosses the volume under every parent";
    }
}

}  // namespace
}  // namespace tb
