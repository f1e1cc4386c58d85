// A component looked for on an object and a given number of its ancestors.
#include "platform/core/object.h"
#include "platform/physics/rigidbody.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

// Puts a Rigidbody on the top of a three-object chain and looks for it from each depth, comparing
// addresses. The level count excludes the object itself: from Low, 1 stops at Mid and gives null,
// 2 reaches Top, and 5 runs past the root and still finds the body.
TEST(ComponentLookup, InParentsLooksAsManyLevelsUpAsAskedAndNoFurther) {
    test::TestEngine engine{{true}, [](ScriptRegistry&) {}};
    engine.loadText(R"(
[[object]]
name = "Top"
components = [{ type = "Rigidbody" }]
[[object]]
parent = "Top"
name = "Mid"
[[object]]
parent = "Top/Mid"
name = "Low"
)");
    const Rigidbody* body = engine.at("Top").getComponent<Rigidbody>();
    const struct {
        const char* object;
        int levels;
        bool found;
    } cases[] = {{"Top", 0, true},          {"Top/Mid", 0, false},    {"Top/Mid", 1, true},
                 {"Top/Mid/Low", 1, false}, {"Top/Mid/Low", 2, true}, {"Top/Mid/Low", 5, true}};
    for (const auto& c : cases)
        EXPECT_EQ(engine.at(c.object).getComponentInParents<Rigidbody>(c.levels), c.found ? body : nullptr)
            << c.object << " up " << c.levels;
}

}  // namespace
}  // namespace tb
