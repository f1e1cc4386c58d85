// The order in which the world walks its objects, which every search by
// name or tag and forEachObject share: scene objects before those kept
// across loads, each parent before its children, none on its way out.
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tb {
namespace {

constexpr const char* kScene = R"(
[[object]]
name = "Kept"
tag = "T"
[[object]]
name = "A"
[[object]]
parent = "A"
name = "A1"
tag = "T"
[[object]]
name = "B"
tag = "T"
)";

std::vector<std::string> walked(const World& world) {
    std::vector<std::string> names;
    world.forEachObject([&](GameObject& o) { names.push_back(o.path()); });
    return names;
}

TEST(SceneOrder, SearchesAndWalksShareOneOrder) {
    test::TestEngine engine{{true}, [](ScriptRegistry&) {}};
    engine.loadText(kScene);
    engine.at("Kept").keepAcrossLoads();
    World& world = engine.world();
    EXPECT_EQ(walked(world), (std::vector<std::string>{"A", "A/A1", "B", "Kept"}));
    EXPECT_EQ(world.findWithTag("T")->path(), "A/A1") << "a child of an earlier root before a later root";
    std::vector<std::string> tagged;
    for (GameObject* o : world.findAllWithTag("T")) tagged.push_back(o->path());
    EXPECT_EQ(tagged, (std::vector<std::string>{"A/A1", "B", "Kept"}));

    world.destroy(engine.at("A/A1"));  // on its way out until the frame ends
    EXPECT_EQ(walked(world), (std::vector<std::string>{"A", "B", "Kept"}));
    EXPECT_EQ(world.findWithTag("T")->path(), "B");
    world.destroy(engine.at("B"));
    EXPECT_EQ(world.findWithTag("T")->path(), "Kept") << "those kept across loads come last";
}

// The answer is kept between frames; every change that could change it is
// seen at once, in the frame it happens.
TEST(SceneOrder, KeptTagAnswerFollowsEveryChangeOfTheTree) {
    test::TestEngine engine{{true}, [](ScriptRegistry&) {}};
    engine.loadText(kScene);
    engine.at("Kept").keepAcrossLoads();
    World& world = engine.world();
    auto first = [&] {
        const GameObject* o = world.findWithTag("T");
        return o ? o->path() : std::string("none");
    };
    ASSERT_EQ(first(), "A/A1");
    EXPECT_EQ(first(), "A/A1") << "asked again";
    engine.at("A").setActive(false);
    EXPECT_EQ(first(), "B") << "a parent turned inactive";
    EXPECT_EQ(world.findWithTag("T", true)->path(), "A/A1") << "inactive ones asked for";
    engine.at("A").setActive(true);
    EXPECT_EQ(first(), "A/A1") << "and active again";
    engine.at("A/A1").setTag("U");
    EXPECT_EQ(first(), "B") << "re-tagged";
    engine.at("A").setTag("T");
    EXPECT_EQ(first(), "A") << "tagged";
    engine.at("A").setTag("Untagged");
    engine.at("A/A1").setTag("T");
    engine.at("A/A1").setParent(&engine.at("B"));
    EXPECT_EQ(first(), "B") << "moved under a later root";
    world.createObject("New").setTag("T");
    engine.at("B").setActive(false);
    EXPECT_EQ(first(), "New") << "made";
    engine.at("New").keepAcrossLoads();
    EXPECT_EQ(first(), "Kept") << "kept across loads: walked last, after the one kept before it";
    world.destroy(engine.at("Kept"));
    EXPECT_EQ(first(), "New") << "on its way out";
    for (const char* other : {"X", "Y", "Z", "W"}) world.findWithTag(other);  // crowds out the kept answers
    EXPECT_EQ(first(), "New");
}

}  // namespace
}  // namespace tb
