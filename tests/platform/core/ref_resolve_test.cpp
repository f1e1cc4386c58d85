// A component reference resolves to what its id names at that moment, though
// it keeps its last resolve: a component destroyed, even in the middle of its
// object's destruction, no longer resolves, and one made in a freed slot is
// not the one referenced.
#include "platform/engine/script.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace tb {
namespace {

class Peer : public Script {
public:
    static const char* className() { return "Peer"; }
    static void describe(ScriptClass<Peer>&) {}
};

// Resolves its peer every frame, and once more as it is destroyed itself.
class Watcher : public Script {
public:
    static const char* className() { return "Watcher"; }
    static void describe(ScriptClass<Watcher>& c) { c.field("peer", &Watcher::peer); }
    CompRef<Peer> peer;
    std::vector<bool>* seen = nullptr;  // whether the peer resolved, each time

    void update() override {
        if (seen) seen->push_back(peer.tryGet() != nullptr);
    }
    void onDestroy() override {
        if (seen) seen->push_back(peer.tryGet() != nullptr);
    }
};

class RefResolveTest : public ::testing::Test {
protected:
    test::TestEngine engine{{false}, [](ScriptRegistry& r) {
                                r.add<Peer>();
                                r.add<Watcher>();
                            }};
};

// The peer comes first on the object, so it is destroyed before the watcher's
// onDestroy runs.
TEST_F(RefResolveTest, APeerDestroyedWithItsObjectStopsResolvingAtOnce) {
    engine.loadText(R"(
[[object]]
name = "Both"
components = [{ type = "Peer" }, { type = "Watcher", peer = "@/Both" }]
)");
    std::vector<bool> seen;
    auto& watcher = engine.at("Both").component<Watcher>();
    watcher.peer = CompRef<Peer>(&engine.at("Both").component<Peer>());
    watcher.seen = &seen;
    engine.frames(2);
    engine.world().destroy(engine.at("Both"));
    engine.frames(1);  // its update still sees the peer; the destruction comes at the frame's end
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true, false}));
}

TEST_F(RefResolveTest, AComponentMadeWhereADestroyedOneWasIsNotTheOneReferenced) {
    engine.loadText(R"(
[[object]]
name = "Watch"
components = [{ type = "Watcher" }]
[[object]]
name = "P"
components = [{ type = "Peer" }]
)");
    auto& watcher = engine.at("Watch").component<Watcher>();
    watcher.peer = CompRef<Peer>(&engine.at("P").component<Peer>());
    ASSERT_NE(watcher.peer.tryGet(), nullptr);
    engine.world().destroy(engine.at("P"));
    engine.frames(1);
    EXPECT_EQ(watcher.peer.tryGet(), nullptr);
    engine->world().addComponent(engine.at("Watch"), *engine->registry().find("Peer"));  // may take the freed slot
    EXPECT_EQ(watcher.peer.tryGet(), nullptr);
}

}  // namespace
}  // namespace tb
