// References. What one that fails to resolve names: the field it was loaded
// from, carried along when a script copies the reference, and kept once
// however often the scene loads. And what a component reference resolves to
// at each moment, though it keeps its last resolve: a component destroyed,
// even in the middle of its object's destruction, no longer resolves, and
// one made in a freed slot is not the one referenced.
#include "platform/engine/script.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tb {
namespace {

class Peer : public Script {
public:
    static const char* className() { return "Peer"; }
    static void describe(ScriptClass<Peer>&) {}
};

class Holder : public Script {
public:
    static const char* className() { return "Holder"; }
    static void describe(ScriptClass<Holder>& c) { c.field("target", &Holder::target).field("peer", &Holder::peer); }
    ObjectRef target;
    CompRef<Peer> peer;
    ObjectRef copied;  // a script's own copy: no field of a scene names it

    void start() override { copied = target; }
    void update() override {
        copied->name();
        peer->gameObject();
    }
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

const char* const kScene = R"(
[[object]]
name = "H"
components = [{ type = "Holder", target = "@/T", peer = "@/P" }]
[[object]]
name = "T"
[[object]]
name = "P"
components = [{ type = "Peer" }]
)";

class RefTest : public ::testing::Test {
protected:
    test::TestEngine engine{{false}, [](ScriptRegistry& r) {
                                r.add<Holder>();
                                r.add<Peer>();
                                r.add<Watcher>();
                            }};
};
using RefLabelTest = RefTest;
using RefResolveTest = RefTest;

TEST_F(RefLabelTest, AFailedResolveNamesTheFieldTheReferenceCameFrom) {
    struct Case {
        const char* destroyed;
        const char* line;
    };
    for (const Case& c : {Case{"T", "H (Holder): update stopped: Holder.target of H was destroyed"},
                          Case{"P", "H (Holder): update stopped: Holder.peer of H was destroyed"}}) {
        SCOPED_TRACE(c.destroyed);
        engine.loadText(kScene);
        engine.frames(1);
        engine.world().destroy(engine.at(c.destroyed));
        engine.frames(2);
        EXPECT_TRUE(engine.logged(c.line));
    }
}

TEST_F(RefLabelTest, LoadingTheSceneAgainKeepsEachLabelOnce) {
    engine.loadText(kScene);
    const std::size_t kept = engine.world().labels().size();
    EXPECT_EQ(kept, 2u);
    for (int i = 0; i < 3; ++i) engine.loadText(kScene);
    EXPECT_EQ(engine.world().labels().size(), kept);
}

// The peer comes first on the object, so it is destroyed before the watcher's
// onDestroy runs.
TEST_F(RefResolveTest, APeerDestroyedWithItsObjectStopsResolvingAtOnce) {
    engine.loadText(R"(
[[object]]
name = "Both"
components = [{ type = "Peer" }, { type = "Watcher" }]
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

TEST(LabelTable, TextsStayReadableAndFoundAsTheTableGrows) {
    LabelTable table;
    const LabelId first = table.intern("Holder.target of H");
    for (int i = 0; i < 500; ++i) table.intern("L" + std::to_string(i));
    EXPECT_EQ(table.text(first), "Holder.target of H");
    EXPECT_EQ(table.intern("Holder.target of H"), first);
    EXPECT_EQ(table.intern("L7"), table.intern(std::string("L") + "7"));
    EXPECT_EQ(table.text(0), "");
    EXPECT_EQ(table.intern(""), 0u);
}

}  // namespace
}  // namespace tb
