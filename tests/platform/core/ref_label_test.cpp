// What a reference that fails to resolve names: the field it was loaded from,
// carried along when a script copies the reference, and kept once however
// often the scene loads.
#include "platform/engine/script.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace tb {
namespace {

// Destroys objects that a script still refers to and checks that the log names the scene field
// behind the failed reference. Holder has two such fields, one to an object and one to a
// component, and uses both each frame. The labels are kept in the world's LabelTable, which the
// last two tests check for repeats and for growth.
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

    // The copy is made on the first frame, so a test has to run one before it destroys the target.
    void start() override { copied = target; }
    void update() override {
        // Only the copy is used here, never target itself, so a log line naming Holder.target
        // shows that the label travelled with the copy.
        copied->name();
        peer->gameObject();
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

class RefLabelTest : public ::testing::Test {
protected:
    test::TestEngine engine{{false}, [](ScriptRegistry& r) {
                                r.add<Holder>();
                                r.add<Peer>();
                            }};
};

TEST_F(RefLabelTest, AFailedResolveNamesTheFieldTheReferenceCameFrom) {
    struct Case {
        const char* destroyed;
        const char* line;
    };
    for (const Case& c : {Case{"T", "H (Holder): update stopped: Holder.target of H was destroyed"},
                          Case{"P", "H (Holder): update stopped: Holder.peer of H was destroyed"}}) {
        SCOPED_TRACE(c.destroyed);
        // Loading again for each case brings back what the previous case destroyed.
        engine.loadText(kScene);
        engine.frames(1);
        engine.world().destroy(engine.at(c.destroyed));
        // The destruction is carried out at the end of the first frame, so the second is the one
        // whose update fails.
        engine.frames(2);
        EXPECT_TRUE(engine.logged(c.line));
    }
}

TEST_F(RefLabelTest, LoadingTheSceneAgainKeepsEachLabelOnce) {
    engine.loadText(kScene);
    const std::size_t kept = engine.world().labels().size();
    // The scene fills two reference fields, target and peer, and each accounts for one label.
    EXPECT_EQ(kept, 2u);
    for (int i = 0; i < 3; ++i) engine.loadText(kScene);
    EXPECT_EQ(engine.world().labels().size(), kept);
}

TEST(LabelTable, TextsStayReadableAndFoundAsTheTableGrows) {
    LabelTable table;
    const LabelId first = table.intern("Holder.target of H");
    // Adding 500 more texts makes the table grow, after which the first id must still give its
    // text and the first text its id.
    for (int i = 0; i < 500; ++i) table.intern("L" + std::to_string(i));
    EXPECT_EQ(table.text(first), "Holder.target of H");
    EXPECT_EQ(table.intern("Holder.target of H"), first);
    EXPECT_EQ(table.intern("L7"), table.intern(std::string("L") + "7"));
    // Id 0 stands for the empty label in both directions.
    EXPECT_EQ(table.text(0), "");
    EXPECT_EQ(table.intern(""), 0u);
}

}  // namespace
}  // namespace tb
