// A reference screen of another shape moves anchored elements with its
// edges, and hit testing finds them where they are laid out.
#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_hit_test.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

// A 90x90 button 20 px in from the top-right corner, and a bar over the
// middle half of the width.
const char* kScene = R"toml(
[[object]]
name = "Canvas"
[[object]]
parent = "Canvas"
name = "Corner"
components = [{ type = "RectTransform", anchorMin = [1, 0], anchorMax = [1, 0], offsetMin = [-110, 20], offsetMax = [-20, 110] },
              { type = "Image" }, { type = "Button" }]
[[object]]
parent = "Canvas"
name = "Bar"
components = [{ type = "RectTransform", anchorMin = [0.25, 1], anchorMax = [0.75, 1], offsetMin = [0, -40], offsetMax = [0, 0] },
              { type = "Image" }]
)toml";

struct ScreenCase {
    const char* shape;
    ReferenceScreen screen;
    ScreenRect corner, bar;
};

TEST(ReferenceScreenTest, AnchorsFollowTheSafeAreaAndHitsAgree) {
    const ScreenCase cases[] = {
        {"16:9, the default", {}, {{1170, 20}, {1260, 110}}, {{320, 680}, {960, 720}}},
        {"21:9 with side insets",
         {{1680, 720}, {48, 0}, {1632, 720}},
         {{1522, 20}, {1612, 110}},
         {{444, 680}, {1236, 720}}},
        {"4:3", {{1280, 960}, {0, 0}, {1280, 960}}, {{1170, 20}, {1260, 110}}, {{320, 920}, {960, 960}}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.shape);
        test::TestEngine t;
        t.loadText(kScene);
        t.engine().ui().setReferenceScreen(c.screen);
        for (const auto& [path, expected] : {std::pair{"Canvas/Corner", c.corner}, std::pair{"Canvas/Bar", c.bar}}) {
            const ScreenRect r = screenRectOf(t.at(path));
            EXPECT_EQ(r.min, expected.min) << path;
            EXPECT_EQ(r.max, expected.max) << path;
        }
        EXPECT_EQ(buttonAt(t.engine().world(), c.corner.center()), t.at("Canvas/Corner").getComponent<Button>());
        // Where the corner button sits on the default screen is empty on a wider one.
        const bool moved = c.corner.min.x != 1170.0f;
        EXPECT_EQ(buttonAt(t.engine().world(), {1200, 60}) == nullptr, moved);
    }
}

}  // namespace
}  // namespace tb
