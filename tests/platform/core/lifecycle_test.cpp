// The order of hooks in a frame, execution order, activation and the
// missing-reference guard.
#include "platform/engine/script.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

// Records script hooks as "label.hook" strings and compares the whole list with the expected
// order. Recorder writes through this pointer, which the fixture aims at its own journal in SetUp
// and resets in TearDown, so scenes with recorders are loaded only inside test bodies. Tests clear
// the journal between steps so that each comparison covers one stretch of frames. First tests
// class order, and ChildReader tests a hook that fails partway.
std::vector<std::string>* gJournal = nullptr;  // test-only: where Recorder writes

class Recorder : public Script {
public:
    static const char* className() { return "Recorder"; }
    static void describe(ScriptClass<Recorder>& c) {
        c.field("label", &Recorder::label).field("showOnStart", &Recorder::showOnStart).method<&Recorder::Ping>("Ping");
    }
    std::string label;
    ObjectRef showOnStart;

    void note(const char* hook) { gJournal->push_back(label + "." + hook); }
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    // Showing another object from inside start lets a test see where a newly woken object joins a
    // frame already under way.
    void start() override {
        note("start");
        if (!showOnStart.isNull()) showOnStart->setActive(true);
    }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void Ping() { note("Ping"); }
};

// Inherits the recording hooks but is a class of its own to the registry, so it can have a
// different execution order. Its describe lists the fields again because the description is made
// per class.
class First : public Recorder {
public:
    static const char* className() { return "First"; }
    static void describe(ScriptClass<First>& c) {
        c.field("label", &First::label).field("showOnStart", &First::showOnStart);
    }
};

// Counts on both sides of a failing lookup, so updates grows by one per frame if the hook is cut
// off there and by two if it is not.
class ChildReader : public Script {
public:
    static const char* className() { return "ChildReader"; }
    static void describe(ScriptClass<ChildReader>&) {}
    int updates = 0;
    void update() override {
        ++updates;
        gameObject().child(3).setActive(false);  // there is no child 3
        ++updates;                               // never reached
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gJournal = &journal; }
    void TearDown() override { gJournal = nullptr; }
    std::vector<std::string> journal;
    // The engine is declared after the journal and so is destroyed before it. The -100 places
    // First ahead of Recorder, which is added without an order.
    test::TestEngine engine{{false}, [](ScriptRegistry& r) {
                                r.add<Recorder>();
                                r.add<First>(-100);
                                r.add<ChildReader>();
                            }};
};

TEST_F(LifecycleTest, OneFrameRunsHooksInOrderAndEarlyClassesStartFirst) {
    engine.loadText(R"(
[[object]]
name = "A"
components = [{ type = "Recorder", label = "a" }]
[[object]]
name = "Hidden"
active = false
components = [{ type = "Recorder", label = "h" }]
[[object]]
name = "B"
components = [{ type = "First", label = "b", showOnStart = "@/Hidden" }]
)");
    // Waking at load follows the scene, with a before b, although First has the earlier class
    // order. Hidden leaves no entry because it is inactive.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.onEnable", "b.awake", "b.onEnable"}));
    journal.clear();
    // A frame of 0.02 s is one whole physics step, so each recorder gets exactly one fixedUpdate.
    engine.frames(1, 0.02f);
    // b runs first by class order; the object it shows wakes at once and
    // starts in the same phase, after b.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"b.start", "h.awake", "h.onEnable", "a.start", "h.start", "b.fixedUpdate",
                                        "a.fixedUpdate", "h.fixedUpdate", "b.update", "a.update", "h.update",
                                        "b.lateUpdate", "a.lateUpdate", "h.lateUpdate"}));
}

TEST_F(LifecycleTest, HidingDisablesAndDestroyingEndsWithDestroyHook) {
    engine.loadText(R"(
[[object]]
name = "A"
components = [{ type = "Recorder", label = "a" }]
)");
    engine.frames(1);
    journal.clear();
    GameObject& a = engine.at("A");
    a.setActive(false);
    engine.frames(1);
    a.setActive(true);
    // The frame run while hidden adds no update, and showing the object again does not repeat
    // awake.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.onDisable", "a.onEnable"}));
    journal.clear();
    engine.world().destroy(a);  // carried out at the end of the next frame
    // Together with the time left from the two earlier frames, 0.01 s completes one physics step,
    // hence the single fixedUpdate below.
    engine.frames(1, 0.01f);
    // An object marked for destruction still gets its full last frame, and is disabled before it
    // is destroyed. No start appears either, so being shown again did not repeat it.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.fixedUpdate", "a.update", "a.lateUpdate", "a.onDisable", "a.onDestroy"}));
    EXPECT_EQ(engine.world().findByPath("A"), nullptr);
}

TEST_F(LifecycleTest, MissingChildStopsOneHookCallWithALogLineAndTheGameGoesOn) {
    engine.loadText(R"(
[[object]]
name = "Reader"
components = [{ type = "ChildReader" }]
[[object]]
name = "A"
components = [{ type = "Recorder", label = "a" }]
)");
    engine.frames(2);
    auto* reader = engine.at("Reader").getComponent<ChildReader>();
    EXPECT_EQ(reader->updates, 2);  // one step per frame, the rest of each call skipped
    // The other object's updates still run in both frames, so the failure ends one hook call and
    // not the frame.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.update"), 2);
    EXPECT_TRUE(engine.loggedContaining("Reader (ChildReader): update stopped: Reader has no child 3"));
}

TEST_F(LifecycleTest, ObjectInactiveAtLoadWakesOnlyWhenFirstShown) {
    engine.loadText(R"(
[[object]]
name = "H"
active = false
components = [{ type = "Recorder", label = "h" }]
)");
    engine.frames(3);
    EXPECT_TRUE(journal.empty());
    engine.at("H").setActive(true);
    engine.frames(1, 0.01f);  // completes the third 0.02 s physics step
    // The first two entries come from setActive itself; start waits for the frame that follows.
    EXPECT_EQ(journal, (std::vector<std::string>{"h.awake", "h.onEnable", "h.start", "h.fixedUpdate", "h.update",
                                                 "h.lateUpdate"}));
}

}  // namespace
}  // namespace tb
