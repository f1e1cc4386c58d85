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

}  // namespace
}  // namespace tb
