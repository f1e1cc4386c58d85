#pragma once
// Scripts and a scene that the tests and the fuzz targets both drive:
// - Holder: one field of each kind a reference or handler can fill, as the
//   test templates (tests/data/scenes/templates) are written for;
// - Panel and kPanelScene: something for the driver's clicks, taps, keys and
//   prints to change (a label, buttons active and not, a loading bar).
#include "platform/core/script_class.h"
#include "platform/engine/script.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace tb::test {

class Holder : public Script {
public:
    static const char* className() { return "Holder"; }
    static void describe(ScriptClass<Holder>& c) {
        c.field("target", &Holder::target)
            .field("label", &Holder::label)
            .field("count", &Holder::count)
            .field("many", &Holder::many)
            .method<&Holder::Pick>("Pick");
    }
    ObjectRef target;
    std::string label;
    int count = 0;
    std::vector<ObjectRef> many;
    void Pick(int n) { count = n; }
};

class Panel : public Script {
public:
    static const char* className() { return "Panel"; }
    static void describe(ScriptClass<Panel>& c) {
        c.field("label", &Panel::label).method<&Panel::Open>("Open").method<&Panel::Choose>("Choose");
    }
    ObjectRef label;
    int chosen = 0;
    void Open() { label->component<Text>().text = "Opened \"now\"\n"; }
    void Choose(int n) {
        chosen = n;
        label->component<Text>().text = fmt::format("chose {} with {}", n, prefs().getString("player name"));
        prefs().setInt("chosen", n);
    }
    void update() override {
        if (input().backKeyDown()) label->component<Text>().text = "back";
        if (input().getKey("space")) self().translate(glm::vec3(0.0f, 0.0f, deltaTime()));
    }
};

inline constexpr const char* kPanelScene = R"toml(
[[object]]
name = "Canvas"
tag = "Canvas"
components = [{ type = "Panel", label = "@/Canvas/Label" }]
[[object]]
parent = "Canvas"
name = "Label"
position = [1.23456, -0.0001, 2]
components = [{ type = "Text", text = "hi" }]
[[object]]
parent = "Canvas"
name = "Open Button"
components = [{ type = "RectTransform", anchorMin = [0, 0], anchorMax = [0, 0], offsetMin = [100, 100], offsetMax = [300, 200] },
              { type = "Image" }, { type = "Button", onClick = "@/Canvas:Panel.Open" }]
[[object]]
parent = "Canvas"
name = "Level 3"
active = false
components = [{ type = "Button", onClick = "@/Canvas:Panel.Choose(3)" }]
[[object]]
parent = "Canvas"
name = "Level 4"
components = [{ type = "Button", interactable = false, onClick = "@/Canvas:Panel.Choose(4)" }]
[[object]]
name = "Bar"
components = [{ type = "LoadingBar", duration = 0.5, onComplete = "@/Canvas:Panel.Choose(7)" }]
)toml";

}  // namespace tb::test
