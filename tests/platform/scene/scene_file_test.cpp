// Scene files: objects, templates, references and the errors a broken file gives.
#include "platform/engine/script.h"
#include "platform/ui/button.h"
#include "support/core/fixture_scripts.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>
#include <ostream>

namespace tb {
namespace {

using test::Holder;

// Loads scenes from text into a fresh engine for each test. TEST_F builds a new fixture object
// every time, so settings changed or scenes left behind by one test can't reach the next.
class SceneFileTest : public ::testing::Test {
protected:
    // The first option, false, leaves the game's scripts out. The lambda registers Holder instead,
    // so it has to run before any scene text that names that component type is loaded.
    test::TestEngine engine{{false, TIDEBITE_TEST_DATA_DIR}, [](ScriptRegistry& r) { r.add<Holder>(); }};

    // The text loads as file "broken.toml" and scene "Broken". Expected messages therefore begin
    // with that file name, and a current scene with another name shows that the failed load did
    // not take over. The expectation is non-fatal, so a load that unexpectedly succeeds still goes
    // on to the return.
    std::string loadError(const std::string& toml) {
        Status st = engine->scenes().loadFromText(toml, "broken.toml", "Broken");
        EXPECT_FALSE(st.ok());
        return st.error();
    }
};

// Canvas's button refers to Logic, which stands further down the text, so component references may
// point forward. A parent may not: the UnknownParent case below wants it defined above its child.
TEST_F(SceneFileTest, ObjectsKeepFileOrderAndReferencesResolveByPath) {
    engine.loadText(R"toml(
[[object]]
name = "Canvas"
tag = "Canvas"
[[object]]
parent = "Canvas"
name = "Panel"
active = false
[[object]]
parent = "Canvas/Panel"
name = "Text"
[[object]]
parent = "Canvas"
name = "Button"
components = [
  { type = "Button", onClick = "@/Logic:Holder.Pick(7)" },
]
[[object]]
name = "Logic"
position = [1, 2, 3]
components = [{ type = "Holder", target = "@/Canvas/Panel/Text", many = ["@/Canvas", "@/Logic"], count = 2 }]
)toml");
    GameObject& canvas = engine.at("Canvas");
    EXPECT_EQ(canvas.child(0).name(), "Panel");
    EXPECT_EQ(canvas.child(1).name(), "Button");
    // The path picks children by index: Canvas's first child is Panel, whose first child is Text.
    // Text sets no active flag of its own and is off only because Panel is.
    EXPECT_FALSE(engine.at("Canvas/#0/#0").activeInHierarchy());
    auto& h = *engine.at("Logic").getComponent<Holder>();
    // The reference resolves even though its target sits under an inactive parent.
    EXPECT_EQ(h.target->name(), "Text");
    ASSERT_EQ(h.many.size(), 2u);
    EXPECT_EQ(h.many[1]->name(), "Logic");
    EXPECT_EQ(engine.at("Logic").position(), glm::vec3(1, 2, 3));
    engine.at("Canvas/Button").getComponent<Button>()->click();
    // The file set count to 2, so 7 can only come from the click passing the handler's argument to
    // Pick.
    EXPECT_EQ(h.count, 7);
}

// S1 overrides the tag and S2 doesn't, while S2 alone uses `set`, so each override is seen next to
// an instance without it.
TEST_F(SceneFileTest, TemplateInstancesGetTheirOwnNamesPartsOutsideAndOverrides) {
    engine.loadText(R"toml(
[[object]]
name = "Circuits"
[[object]]
name = "Swimmers"
[[instance]]
template = "templates/swimmer.toml"
parent = "Swimmers"
name = "S1"
tag = "Prey Women"
vars = { zone = "north" }
[[instance]]
template = "templates/swimmer.toml"
parent = "Swimmers"
name = "S2"
vars = { zone = "south" }
set = { "Holder.count" = 4 }
)toml");
    // Two children, not more: the circuit each swimmer brings along is placed under Circuits,
    // which the scene must therefore define.
    EXPECT_EQ(engine.at("Swimmers").childCount(), 2);
    EXPECT_EQ(engine.at("Swimmers/S1").tag(), "Prey Women");
    EXPECT_EQ(engine.at("Swimmers/S2").tag(), "Prey Man");
    EXPECT_EQ(engine.at("Swimmers/S2/Body").parent()->name(), "S2");
    // S2's Holder shows three sources at once: a reference to a part outside the instance, a label
    // built from the instance name and its zone, and a count from `set`.
    auto& h2 = *engine.at("Swimmers/S2").getComponent<Holder>();
    EXPECT_EQ(h2.target->path(), "Circuits/S2 Circuit");
    EXPECT_EQ(h2.label, "S2 in south");
    EXPECT_EQ(h2.count, 4);
}

// Each instance of the outer template makes five objects: itself and two inner pairs.
TEST_F(SceneFileTest, TemplatesPastTheObjectLimitFailNamingTheChainAndKeepTheOldScene) {
    // Three instances of five objects make 15 in all.
    const std::string threeOuter =
        "[[instance]]\ntemplate = \"templates/nest_outer.toml\"\nname = \"A\"\n"
        "[[instance]]\ntemplate = \"templates/nest_outer.toml\"\nname = \"B\"\n"
        "[[instance]]\ntemplate = \"templates/nest_outer.toml\"\nname = \"C\"\n";
    // The limit is inclusive: 15 objects pass at 15.
    ASSERT_TRUE(engine.settings().set("template_object_limit", "15", "test").ok());
    ASSERT_TRUE(engine->scenes().loadFromText(threeOuter, "grown.toml", "Grown").ok()) << "at the limit";
    engine.frames(1);
    // At 12, the first two instances fit with 10 objects and the third goes over. The new value
    // applies to the next load, and the scene already standing with 15 objects stays.
    ASSERT_TRUE(engine.settings().set("template_object_limit", "12", "test").ok());
    const std::string error = loadError(threeOuter);
    EXPECT_NE(error.find("templates/nest_inner.toml:4: the templates make more than 12 objects"), std::string::npos)
        << error;
    EXPECT_NE(error.find("the last chain: templates/nest_outer.toml > templates/nest_inner.toml"), std::string::npos)
        << error;
    EXPECT_EQ(engine->scenes().current(), "Grown");
    // Leaf belongs to the last instance's second pair, so finding it shows the old scene was not
    // cut back to the new limit.
    EXPECT_NE(engine.world().findByPath("C/Second/Leaf"), nullptr);
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct BrokenCase {
    const char* name;
    const char* toml;
    const char* expected;  // part of the error
};
// Failures name the case rather than dump its bytes.
inline void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class BrokenSceneTest : public SceneFileTest, public ::testing::WithParamInterface<BrokenCase> {};

// Old is loaded first so that each failure has a scene to preserve. Both the object and the
// current scene name are checked, as either could change without the other.
TEST_P(BrokenSceneTest, FailsNamingFileLineAndObjectAndKeepsTheOldScene) {
    engine.loadText("[[object]]\nname = \"Old\"\n");
    const std::string error = loadError(GetParam().toml);
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
    EXPECT_NE(engine.world().findByPath("Old"), nullptr);
    EXPECT_EQ(engine->scenes().current(), "Test");
}

INSTANTIATE_TEST_SUITE_P(
    Errors, BrokenSceneTest,
    ::testing::Values(
        BrokenCase{
            "BadReference",
            "[[object]]\nname = \"A\"\n\n[[object]]\nname = \"B\"\ncomponents = [{ type = \"Holder\", target = \"@/Nowhere\" }]\n",
            "broken.toml:6: object \"B\": Holder.target of B: \"@/Nowhere\" names no object"},
        BrokenCase{"UnknownComponent", "[[object]]\nname = \"A\"\ncomponents = [{ type = \"Holdr\" }]\n",
                   "broken.toml:3: object \"A\": unknown component type \"Holdr\""},
        BrokenCase{"UnknownField", "[[object]]\nname = \"A\"\ncomponents = [{ type = \"Holder\", cuont = 1 }]\n",
                   "broken.toml:3: object \"A\": Holder has no field \"cuont\""},
        BrokenCase{"WrongType", "[[object]]\nname = \"A\"\ncomponents = [{ type = \"Holder\", count = \"two\" }]\n",
                   "object \"A\": Holder.count: expected an integer, found a string"},
        BrokenCase{
            "BadHandler",
            "[[object]]\nname = \"A\"\ncomponents = [{ type = \"Holder\" }, { type = \"Button\", onClick = \"@/A:Holder.Pik(1)\" }]\n",
            "Holder has no handler \"Pik\""},
        BrokenCase{
            "HandlerArgument",
            "[[object]]\nname = \"A\"\ncomponents = [{ type = \"Holder\" }, { type = \"Button\", onClick = \"@/A:Holder.Pick\" }]\n",
            "takes an int argument"},
        BrokenCase{"Syntax", "[[object]]\nname = \"A\n", "broken.toml:2:"},
        BrokenCase{"UnknownParent", "[[object]]\nname = \"A\"\nparent = \"Ghost\"\n",
                   "parent \"Ghost\" is not defined above"},
        BrokenCase{"Duplicate", "[[object]]\nname = \"A\"\n[[object]]\nname = \"A\"\n",
                   "broken.toml:3: object \"A\" is defined twice"},
        BrokenCase{"MissingTemplate", "[[instance]]\ntemplate = \"templates/none.toml\"\nname = \"X\"\n",
                   "template \"templates/none.toml\" cannot be read"},
        BrokenCase{"CyclicTemplate", "[[instance]]\ntemplate = \"templates/loop_a.toml\"\nname = \"A\"\n",
                   "templates/loop_b.toml:3: template \"templates/loop_a.toml\" includes itself"},
        // Errors inside a template name the template's file and line, the
        // instance's own `set` names the instance's.
        BrokenCase{"TemplateRootComponent", "[[instance]]\ntemplate = \"templates/bad_root.toml\"\nname = \"X\"\n",
                   "templates/bad_root.toml:4: object \"X\": unknown component type \"Holdr\""},
        BrokenCase{"TemplateChildField", "[[instance]]\ntemplate = \"templates/bad_child.toml\"\nname = \"X\"\n",
                   "templates/bad_child.toml:8: object \"X/Child\": Holder has no field \"cuont\""},
        BrokenCase{
            "InstanceSetField",
            "[[object]]\nname = \"Circuits\"\n[[instance]]\ntemplate = \"templates/swimmer.toml\"\nname = \"S\"\n"
            "set = { \"Holder.cuont\" = 3 }\n",
            "broken.toml:6: object \"S\": Holder has no field \"cuont\""},
        BrokenCase{"TemplateOutsideScenes", "[[instance]]\ntemplate = \"../../etc/passwd\"\nname = \"X\"\n",
                   "must be a path inside the scenes folder"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace tb
