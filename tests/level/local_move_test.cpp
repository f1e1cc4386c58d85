// A move along the object's own axes, worked out in its parent's space, lands
// where the same move through world space (translate, Space::Self) lands:
// without a parent, under unscaled, scaled, turned and nested parents.
#include "level/local_move.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace tb {
namespace {

struct ParentCase {
    const char* name;
    const char* parents;  // scene objects above "Fish", outermost first; "" for none
    const char* above;    // the path to them ("G/P/")
};

const ParentCase kCases[] = {
    {"NoParent", "", ""},
    {"UnscaledParent", "[[object]]\nname = \"P\"\nposition = [3, 1, -2]\n", "P/"},
    {"ScaledParent", "[[object]]\nname = \"P\"\nscale = [2, 0.5, 4]\n", "P/"},
    {"ParentScaledAlongZOnly", "[[object]]\nname = \"P\"\nscale = [1, 1, 4]\n", "P/"},
    {"TurnedScaledParent", "[[object]]\nname = \"P\"\nrotation = [0, 40, 0]\nscale = [1.5, 1.5, 1.5]\n", "P/"},
    {"NestedScaledParents",
     "[[object]]\nname = \"G\"\nscale = [2, 2, 2]\n[[object]]\nname = \"P\"\nparent = \"G\"\nscale = [0.5, 3, 1]\n",
     "G/P/"},
};

TEST(LocalMove, LandsWhereTheMoveThroughWorldSpaceLands) {
    for (const ParentCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string above = c.above;
        std::string fish = "position = [1, 2, 3]\nrotation = [10, 70, -20]\n";
        if (!above.empty()) fish.append("parent = \"").append(above, 0, above.size() - 1).append("\"\n");
        std::string scene = c.parents;
        for (const char* name : {"Fish", "Twin"})
            scene.append("[[object]]\nname = \"").append(name).append("\"\n").append(fish);
        test::TestEngine engine{{false}};
        engine.loadText(scene);
        GameObject& moved = engine.at(above + "Fish");
        GameObject& twin = engine.at(above + "Twin");
        const glm::vec3 delta(0.3f, -0.2f, 1.7f);
        for (int i = 0; i < 5; ++i) {
            game::moveAlongOwnAxes(moved, delta);
            twin.translate(delta, Space::Self);
        }
        const glm::vec3 a = moved.position(), b = twin.position();
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(a[axis], b[axis], 1e-4f) << "axis " << axis;
    }
}

}  // namespace
}  // namespace tb
