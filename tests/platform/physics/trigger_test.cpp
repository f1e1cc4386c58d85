// Trigger contacts: which pairs count, enter and exit from the change in
// overlaps, and what hiding or disabling does to a contact.
#include "platform/engine/script.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <ostream>

namespace tb {
namespace {

// Writes "<own name> enter|exit <other name>" to the log.
class ContactLog : public Script {
public:
    static const char* className() { return "ContactLog"; }
    static void describe(ScriptClass<ContactLog>&) {}
    void onTriggerEnter(Collider& other) override { log().info(self().name() + " enter " + other.gameObject().name()); }
    void onTriggerExit(Collider& other) override { log().info(self().name() + " exit " + other.gameObject().name()); }
};

class TriggerTest : public ::testing::Test {
protected:
    test::TestEngine engine{{false}, [](ScriptRegistry& r) { r.add<ContactLog>(); }};

    int countLogged(const std::string& line) const {
        int n = 0;
        for (const std::string& l : engine.logLines()) n += l == line;
        return n;
    }
    void step() { engine.frames(1, 0.02f); }  // exactly one physics step
};

// A volume at the origin and a swimmer that the test moves by hand.
const char* kVolumeAndMover = R"(
[[object]]
name = "Volume"
components = [{ type = "BoxCollider", isTrigger = true, size = [2.0, 2.0, 2.0] }, { type = "ContactLog" }]
[[object]]
name = "Mover"
position = [5.0, 0.0, 0.0]
components = [{ type = "SphereCollider", radius = 0.5 }, { type = "Rigidbody" }, { type = "ContactLog" }]
)";

TEST_F(TriggerTest, EnterAndExitReachBothSidesOnceEach) {
    engine.loadText(kVolumeAndMover);
    step();
    GameObject& mover = engine.at("Mover");
    mover.localPosition() = {1.4f, 0.0f, 0.0f};  // sphere edge at 0.9: inside the box's 1.0
    step();
    step();
    mover.localPosition() = {0.0f, 0.0f, 0.0f};
    step();
    mover.localPosition() = {1.6f, 0.0f, 0.0f};
    step();
    step();
    EXPECT_EQ(countLogged("Volume enter Mover"), 1);
    EXPECT_EQ(countLogged("Mover enter Volume"), 1);
    EXPECT_EQ(countLogged("Volume exit Mover"), 1);
    EXPECT_EQ(countLogged("Mover exit Volume"), 1);
}

TEST_F(TriggerTest, AnObjectThatStartsInsideGetsItsEnterOnTheFirstStep) {
    engine.loadText(kVolumeAndMover);
    engine.at("Mover").localPosition() = {0.0f, 0.0f, 0.0f};
    step();
    EXPECT_EQ(countLogged("Mover enter Volume"), 1);
}

TEST_F(TriggerTest, HidingOrDisablingEndsTheContactSilentlyAndShowingAgainEntersAnew) {
    engine.loadText(kVolumeAndMover);
    GameObject& mover = engine.at("Mover");
    mover.localPosition() = {0.0f, 0.0f, 0.0f};
    step();
    mover.setActive(false);
    step();
    mover.setActive(true);
    step();
    mover.getComponent<Collider>()->setEnabled(false);
    step();
    mover.getComponent<Collider>()->setEnabled(true);
    step();
    EXPECT_EQ(countLogged("Mover enter Volume"), 3);
    EXPECT_EQ(countLogged("Mover exit Volume"), 0);
    EXPECT_EQ(countLogged("Volume exit Mover"), 0);
}

// The order within one step, which scripts rely on (a marker that leaves one
// level tile and enters the next in a single step must end with the flag the
// enter sets): exits before enters, each kind by pair, whatever order the
// broad phase met the pairs in.
class StepOrder : public TriggerTest {
protected:
    std::vector<std::string> moverEvents() const {
        std::vector<std::string> out;
        for (const std::string& l : engine.logLines())
            if (l.rfind("Mover ", 0) == 0) out.push_back(l);
        return out;
    }
};

TEST_F(StepOrder, LeavingOneVolumeAndEnteringAnotherInOneStepExitsFirst) {
    // B is written first, so its pair sorts first: an exit of A still comes
    // before the enter of B.
    engine.loadText(R"(
[[object]]
name = "B"
position = [3.0, 0.0, 0.0]
components = [{ type = "BoxCollider", isTrigger = true, size = [2.0, 2.0, 2.0] }, { type = "ContactLog" }]
[[object]]
name = "A"
components = [{ type = "BoxCollider", isTrigger = true, size = [2.0, 2.0, 2.0] }, { type = "ContactLog" }]
[[object]]
name = "Mover"
components = [{ type = "SphereCollider", radius = 0.3 }, { type = "Rigidbody" }, { type = "ContactLog" }]
)");
    step();
    engine.at("Mover").localPosition() = {3.0f, 0.0f, 0.0f};
    step();
    EXPECT_EQ(moverEvents(), (std::vector<std::string>{"Mover enter A", "Mover exit A", "Mover enter B"}));
}

TEST_F(StepOrder, TwoEntersInOneStepComeInPairOrderNotInTheOrderTheyWereMet) {
    // The grid meets Near (lower x) first; Far was written first, so its
    // pair comes first.
    engine.loadText(R"(
[[object]]
name = "Far"
position = [4.0, 0.0, 0.0]
components = [{ type = "BoxCollider", isTrigger = true, size = [2.0, 2.0, 2.0] }, { type = "ContactLog" }]
[[object]]
name = "Near"
position = [-4.0, 0.0, 0.0]
components = [{ type = "BoxCollider", isTrigger = true, size = [2.0, 2.0, 2.0] }, { type = "ContactLog" }]
[[object]]
name = "Mover"
position = [0.0, 20.0, 0.0]
components = [{ type = "SphereCollider", radius = 3.2 }, { type = "Rigidbody" }, { type = "ContactLog" }]
)");
    step();
    engine.at("Mover").localPosition() = {0.0f, 0.0f, 0.0f};
    step();
    EXPECT_EQ(moverEvents(), (std::vector<std::string>{"Mover enter Far", "Mover enter Near"}));
}

struct PairCase {
    const char* name;
    const char* volume;  // components of an object at the origin
    const char* mover;   // components of an object overlapping it
    bool counts;
};
// Failures name the case rather than dump its bytes.
inline void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class PairRules : public TriggerTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairRules, ContactCountsOnlyWithATriggerAndABody) {
    const PairCase& c = GetParam();
    engine.loadText(std::string("[[object]]\nname = \"Volume\"\ncomponents = [") + c.volume +
                    ", { type = \"ContactLog\" }]\n[[object]]\nname = \"Body\"\nposition = [0.5, 0.0, 0.0]\n"
                    "components = [{ type = \"ContactLog\" }]\n[[object]]\nname = \"Mover\"\nparent = \"Body\"\n"
                    "components = [" +
                    c.mover + ", { type = \"ContactLog\" }]\n");
    step();
    EXPECT_EQ(countLogged("Volume enter Mover"), c.counts ? 1 : 0);
    EXPECT_EQ(countLogged("Mover enter Volume"), c.counts ? 1 : 0);
    EXPECT_EQ(countLogged("Body enter Volume"), 0) << "events go to the collider's own object only";
}

const char* kTrigger = R"({ type = "SphereCollider", isTrigger = true })";
const char* kSolid = R"({ type = "SphereCollider" })";
const char* kTriggerBody = R"({ type = "SphereCollider", isTrigger = true }, { type = "Rigidbody" })";
const char* kSolidBody = R"({ type = "SphereCollider" }, { type = "Rigidbody" })";
const char* kDisabledBody = R"({ type = "SphereCollider", enabled = false }, { type = "Rigidbody" })";

INSTANTIATE_TEST_SUITE_P(Pairs, PairRules,
                         ::testing::Values(PairCase{"StaticTriggerAndSolidBody", kTrigger, kSolidBody, true},
                                           PairCase{"StaticTriggerAndTriggerBody", kTrigger, kTriggerBody, true},
                                           PairCase{"TriggerBodyAndStaticSolid", kTriggerBody, kSolid, true},
                                           PairCase{"TwoStaticOnes", kTrigger, kSolid, false},
                                           PairCase{"TwoSolidBodies", kSolidBody, kSolidBody, false},
                                           PairCase{"DisabledAtLoad", kTrigger, kDisabledBody, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(TriggerTest, ABodyOnAnAncestorCountsButPartsOfOneBodyNeverTouch) {
    engine.loadText(R"(
[[object]]
name = "Volume"
components = [{ type = "SphereCollider", isTrigger = true }, { type = "ContactLog" }]
[[object]]
name = "Predator"
components = [{ type = "CapsuleCollider", radius = 0.3, height = 2.0, direction = 2 }, { type = "Rigidbody" }, { type = "ContactLog" }]
[[object]]
name = "Mouth"
parent = "Predator"
components = [{ type = "SphereCollider", isTrigger = true, radius = 0.4 }, { type = "ContactLog" }]
)");
    step();
    EXPECT_EQ(countLogged("Mouth enter Volume"), 1);
    EXPECT_EQ(countLogged("Predator enter Volume"), 1);
    EXPECT_EQ(countLogged("Mouth enter Predator"), 0);
    EXPECT_EQ(countLogged("Predator enter Mouth"), 0);
}

TEST_F(TriggerTest, ADestroyedColliderLeavesNoContactBehind) {
    engine.loadText(kVolumeAndMover);
    engine.at("Mover").localPosition() = {0.0f, 0.0f, 0.0f};
    step();
    ASSERT_EQ(engine.engine().physics().contactCount(), 1u);
    engine.world().destroy(engine.at("Mover"));
    step();
    EXPECT_EQ(engine.engine().physics().contactCount(), 0u);
    EXPECT_EQ(countLogged("Volume exit Mover"), 0);
}

// A contact brought up to date between steps is the one the steps carry on
// with: the next step repeats no enter, and a sync that leaves gives the exit.
TEST_F(TriggerTest, ContactsSyncedBetweenStepsAreNotReportedAgainByTheNextStep) {
    engine.loadText(kVolumeAndMover);
    step();
    GameObject& mover = engine.at("Mover");
    Physics& physics = engine.engine().physics();
    Collider& moverCollider = *mover.getComponent<Collider>();
    mover.localPosition() = {0.0f, 0.0f, 0.0f};
    physics.syncContactsOf(moverCollider);
    EXPECT_EQ(countLogged("Volume enter Mover"), 1) << "at once, with no step";
    EXPECT_EQ(countLogged("Mover enter Volume"), 1);
    step();
    step();
    EXPECT_EQ(countLogged("Volume enter Mover"), 1);
    mover.localPosition() = {5.0f, 0.0f, 0.0f};
    physics.syncContactsOf(moverCollider);
    physics.syncContactsOf(moverCollider);
    step();
    EXPECT_EQ(countLogged("Volume exit Mover"), 1);
    EXPECT_EQ(countLogged("Mover exit Volume"), 1);
    EXPECT_EQ(countLogged("Volume enter Mover"), 1);
}

}  // namespace
}  // namespace tb
