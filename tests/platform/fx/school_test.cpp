// A school is drawn around a fish: followers with its model, behind and
// beside it, only in a build that draws; the fish itself goes where it went.
#include "platform/core/object.h"
#include "platform/fx/school.h"
#include "platform/ui/mesh_renderer.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <memory>

namespace tb::test {
namespace {

// Loads a scene holding one fish with a School component, runs it for a while, and looks at the
// followers found under the fish, once with drawing and once headless. The expected model, colour,
// count and distances repeat values from this text, so a change here must be matched in the
// checks.
const char* kScene = R"(
[[object]]
name = "Fish"
tag = "Fish"
position = [2, 1, 3]
scale = [2.5, 2.5, 2.5]
components = [
  { type = "MeshRenderer", mesh = "fish1", color = [0.9, 0.8, 0.7, 1.0] },
  { type = "School", count = 4, spread = 0.9, sway = 0.08, sizeFrom = 0.55, sizeTo = 0.85 },
]
)";

// The frames run before the checks, so these see a school already in motion and not just its first
// placing.
std::unique_ptr<TestEngine> engineWithSchool(bool headless) {
    EngineFixtureOptions o;
    o.withGameScripts = false;
    o.headless = headless;
    auto e = std::make_unique<TestEngine>(o);
    e->loadText(kScene);
    e->frames(30);
    return e;
}

TEST(School, FollowersWearTheFishsModelAndKeepBehindAndBesideIt) {
    auto e = engineWithSchool(false);
    GameObject& fish = e->at("Fish");
    const School& school = fish.component<School>();
    ASSERT_EQ(school.followers().size(), 4u);
    for (const ObjectRef& ref : school.followers()) {
        const GameObject& f = *ref;
        EXPECT_EQ(f.parent(), &fish);
        const MeshRenderer* model = f.getComponent<MeshRenderer>();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->mesh, "fish1");
        EXPECT_EQ(model->color, glm::vec4(0.9f, 0.8f, 0.7f, 1.0f));
        EXPECT_FALSE(f.compareTag(fish.tag())) << "not a fish to any rule";
        // Local to the fish, which is the parent, so its place in the world does not enter the
        // limits below; behind is negative z.
        const glm::vec3 p = f.localPosition();
        EXPECT_LT(p.z, 0.0f) << "never ahead of the fish";
        EXPECT_GT(std::abs(p.x), 0.3f) << "never inside it";
        // Spread 0.9 and sway 0.08 come from the scene: 1.8 + 0.104 gives a limit of 1.904.
        EXPECT_LE(glm::length(p), 0.9f * 2.0f + 0.08f * 1.3f);
    }
}

TEST(School, HeadlessNoFollowerExists) {
    auto e = engineWithSchool(true);
    EXPECT_TRUE(e->at("Fish").component<School>().followers().empty());
    // Counting children as well catches a follower that was made but not listed by the school.
    EXPECT_EQ(e->at("Fish").childCount(), 0);
}

}  // namespace
}  // namespace tb::test
