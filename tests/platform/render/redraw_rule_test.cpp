// The window loop's rule for drawing: while the scene's clock stands still
// (the game paused), a frame that shows nothing new is not drawn, and any
// change on screen is. Played on the real play scene, paused by its own
// button, so whatever moves there at time scale 0 shows here.
#include "platform/ads/ad_overlay.h"
#include "platform/core/object.h"
#include "platform/render/frame_look.h"
#include "platform/render/redraw_rule.h"
#include "platform/time/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace tb {
namespace {

// Puts the play scene into its paused state, then drives the draw rule by hand. The rule judges a
// look computed from the engine's world and from pointer_, stick_ and ads_, so a test changes one
// of those and calls frame to learn whether it is drawn.
class RedrawRuleTest : public ::testing::Test {
protected:
    RedrawRuleTest() : engine_(drawingBuild()) {}
    void SetUp() override {
        engine_.loadScene("Level1");
        engine_.frames(30);
        // A click on the button itself does the pausing; the two frames after it run before a test
        // counts its first draw.
        ASSERT_TRUE(engine_.at("Canvas/Pause Button").getComponent<Button>()->click());
        engine_.frames(2);
    }
    static test::EngineFixtureOptions drawingBuild() {
        test::EngineFixtureOptions o;
        o.headless = false;
        return o;
    }
    std::uint64_t look() { return frameLookOf(engine_.world(), {1280, 720}, pointer_, stick_, ads_); }
    // One paced frame: the engine steps, then the rule decides; true when drawn.
    bool frame(bool sceneMoved = false) {
        engine_.frames(1);
        now_ += test::TestEngine::kFrame;
        // The look is passed as a callback, so the rule decides whether to compute it. drawn is
        // called only for a frame that was wanted, so the rule is told the time of real draws and
        // not of skipped frames.
        if (!rule_.wanted(sceneMoved, now_, [this] { return look(); })) return false;
        rule_.drawn(now_);
        return true;
    }
    int drawnOf(int frames, bool sceneMoved = false) {
        int drawn = 0;
        for (int i = 0; i < frames; ++i) drawn += frame(sceneMoved) ? 1 : 0;
        return drawn;
    }

    test::TestEngine engine_;
    RedrawRule rule_;
    double now_ = 0.0;
    PointerLook pointer_;
    StickLook stick_;
    std::vector<sdk::AdOverlayItem> ads_;
};

TEST_F(RedrawRuleTest, APausedGameIsDrawnOnceAndThenOnlyByTheRefresh) {
    ASSERT_EQ(engine_->clock().timeScale(), 0.0f);
    // The first frame has no earlier drawing to match, so it is drawn. The next 59 rest, and the
    // 60th after it is drawn although nothing changed.
    EXPECT_TRUE(frame());
    // A second's worth of frames: the last is the refresh.
    EXPECT_EQ(drawnOf(59), 0);
    EXPECT_TRUE(frame());
}

// Passing true for sceneMoved gets all 10 frames drawn, even though the scene underneath is still
// the paused one.
TEST_F(RedrawRuleTest, EveryFrameIsDrawnWhileTheScenesClockRuns) { EXPECT_EQ(drawnOf(10, true), 10); }

struct Change {
    const char* what;
    std::function<void(test::TestEngine&, PointerLook&, StickLook&, std::vector<sdk::AdOverlayItem>&)> make;
};
// GoogleTest finds this by argument-dependent lookup and prints the label instead of the struct's
// raw bytes.
void PrintTo(const Change& c, std::ostream* os) { *os << c.what; }

class RedrawOnChange : public RedrawRuleTest, public ::testing::WithParamInterface<Change> {};

TEST_P(RedrawOnChange, IsDrawnOnceThenRestsAgain) {
    // Starts from a drawn and resting state, so the next draw comes from the change and not from
    // the refresh, which is still many frames away. The final resting frame shows that the new
    // look has become the one compared against.
    ASSERT_TRUE(frame());
    ASSERT_FALSE(frame());
    GetParam().make(engine_, pointer_, stick_, ads_);
    EXPECT_TRUE(frame()) << GetParam().what;
    EXPECT_FALSE(frame()) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    WhilePaused, RedrawOnChange,
    ::testing::Values(Change{"a text", [](auto& e, auto&, auto&,
                                          auto&) { e.at("Canvas/#1/#2").template getComponent<Text>()->text = "99"; }},
                      Change{"an image's sprite",
                             [](auto& e, auto&, auto&, auto&) {
                                 // The template keyword is needed because e is an auto parameter,
                                 // so its type is not known until the lambda is instantiated.
                                 e.at("Canvas/Pause Button").template getComponent<Image>()->overrideSprite.name =
                                     "hud_play";
                             }},
                      Change{"an image's colour",
                             [](auto& e, auto&, auto&, auto&) {
                                 e.at("Canvas/Pause Button").template getComponent<Image>()->color.a = 0.5f;
                             }},
                      Change{"a panel hidden",
                             [](auto& e, auto&, auto&, auto&) { e.at("Canvas/Pause Button").setActive(false); }},
                      Change{"a popup's scale",
                             [](auto& e, auto&, auto&, auto&) { e.at("Canvas/Pause Button").localScale().x = 1.1f; }},
                      Change{"the pointer over a button",
                             [](auto&, auto& pointer, auto&, auto&) {
                                 pointer.position = {56, 47};
                             }},
                      Change{"the stick",
                             [](auto&, auto&, auto& stick, auto&) {
                                 stick.active = true;
                                 stick.radius = 80.0f;
                             }},
                      Change{"an ad card", [](auto&, auto&, auto&, auto& ads) { ads.push_back({}); }}),
    [](const ::testing::TestParamInfo<Change>& i) {
        // Parameter names may not contain spaces or apostrophes, so "an image's sprite" becomes
        // "animagessprite". The labels must stay distinct after this, since GoogleTest rejects
        // duplicate names.
        std::string name;
        for (const char* c = i.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

}  // namespace
}  // namespace tb
