// A card that covers the play (the pause card) hides the HUD's loose cards
// while it shows and gives back exactly what it took.
#include "level/CoverPanel.h"
#include "platform/core/object.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace tb::game {
namespace {

constexpr const char* kScene = R"(
[[object]]
name = "Help"
[[object]]
parent = "Help"
name = "Shown Card"
[[object]]
parent = "Help"
name = "Done Card"
active = false
[[object]]
name = "Hint"
active = false
[[object]]
name = "Pause"
active = false
components = [{ type = "CoverPanel", covers = ["@/Help", "@/Hint"] }]
)";

TEST(CoverPanel, HidesTheGroupsWhileItShowsAndGivesBackWhatItTook) {
    test::TestEngine engine{{true}, [](ScriptRegistry&) {}};
    engine.loadText(kScene);
    engine.frames(1);
    engine.at("Pause").setActive(true);
    engine.frames(1);
    EXPECT_FALSE(engine.at("Help").activeSelf());
    EXPECT_FALSE(engine.at("Hint").activeSelf());
    engine.at("Pause").setActive(false);
    engine.frames(1);
    EXPECT_TRUE(engine.at("Help").activeSelf());
    // The cards inside keep their own state; a group it did not hide stays hidden.
    EXPECT_TRUE(engine.at("Help/Shown Card").activeSelf());
    EXPECT_FALSE(engine.at("Help/Done Card").activeSelf());
    EXPECT_FALSE(engine.at("Hint").activeSelf());
}

}  // namespace
}  // namespace tb::game
