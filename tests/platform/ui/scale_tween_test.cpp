// The scale tween: linear in game time from where the object stands, ends
// exactly on the target, holds still at time scale 0, and a new tween on the
// same object takes over from where the old one got to.
#include "platform/ui/scale_tween.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

class ScaleTweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.loadText(R"toml(
[[object]]
name = "Popup"
scale = [2, 2, 2]
)toml");
        engine.frames(1);
    }
    GameObject& popup() { return engine.at("Popup"); }
    test::TestEngine engine{{false}};
};

TEST_F(ScaleTweenTest, ShrinksLinearlyAndLandsOnTheTarget) {
    ASSERT_TRUE(tweenScale(popup(), glm::vec3(0.0f), 0.5f, Ease::Linear));
    engine.seconds(0.25f);
    EXPECT_NEAR(popup().localScale().x, 1.0f, 0.05f);
    engine.seconds(0.25f);
    EXPECT_EQ(popup().localScale(), glm::vec3(0.0f));
    engine.seconds(1.0f);
    EXPECT_EQ(popup().localScale(), glm::vec3(0.0f)) << "stays put once done";
}

TEST_F(ScaleTweenTest, StandsStillWhilePaused) {
    tweenScale(popup(), glm::vec3(0.0f), 0.5f, Ease::Linear);
    engine.seconds(0.25f);
    const glm::vec3 half = popup().localScale();
    engine->clock().setTimeScale(0.0f);
    engine.seconds(1.0f);
    EXPECT_EQ(popup().localScale(), half);
}

TEST_F(ScaleTweenTest, ASecondTweenStartsFromWhereTheFirstGotTo) {
    tweenScale(popup(), glm::vec3(0.0f), 0.5f, Ease::Linear);
    engine.seconds(0.25f);
    tweenScale(popup(), glm::vec3(0.0f), 0.5f, Ease::Linear);
    engine.seconds(0.25f);
    EXPECT_NEAR(popup().localScale().x, 0.5f, 0.05f) << "halfway from 1 to 0, not finished";
    engine.seconds(0.25f);
    EXPECT_EQ(popup().localScale(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace tb
