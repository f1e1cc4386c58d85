// Every control a player may press on a screen takes a tap at its centre in
// the state where it may be pressed: nothing drawn over it takes the tap
// instead, and on the level board (where objects are picked by a ray and a
// press counts only inside a hover volume) every object with an action acts.
#include "level/UserData.h"
#include "menus/LevelSelection.h"
#include "menus/col.h"
#include "platform/ads/ad_overlay.h"
#include "platform/physics/collider.h"
#include "platform/engine/engine.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_hit_test.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace tb::test {
namespace {

std::string handlerOf(const Button& b) { return b.onClick.bound() ? b.onClick.method->name : std::string(); }

// The buttons a player can see and press: active and interactable.
std::vector<Button*> pressableButtons(World& world) {
    std::vector<Button*> out;
    world.forEachObject([&](GameObject& o) {
        Button* b = o.getComponent<Button>();
        if (b && b->isActiveAndEnabled() && b->interactable && screenRectOf(o).size().x > 1.0f) out.push_back(b);
    });
    return out;
}

void expectEachTakesATapAtItsCentre(World& world, const std::vector<Button*>& buttons, const std::string& state) {
    for (Button* b : buttons) {
        const glm::vec2 centre = screenRectOf(b->gameObject()).center();
        Button* reached = buttonAt(world, centre);
        EXPECT_EQ(reached, b) << state << ": a tap at the centre of " << b->gameObject().path() << " (" << handlerOf(*b)
                              << ") reaches " << (reached ? reached->gameObject().path() : std::string("nothing"))
                              << " under "
                              << (uiHitsAt(world, centre).empty() ? std::string("nothing")
                                                                  : uiHitsAt(world, centre)[0]->path());
    }
}

class TapReach : public ::testing::Test {
protected:
    TapReach() { game::UserData::selectedCharater = 0; }
    ~TapReach() override { game::UserData::selectedCharater = game::UserData::kNoCharacter; }
    void arrive(const std::string& scene) {
        e.loadScene(scene);
        e.frames(3);
    }
    TestEngine e;
};

// A popup that stands over a screen is modal: while it is up only its own
// buttons are to be pressed.
TEST_F(TapReach, EveryShownButtonOfTheMenusTakesATapAtItsCentre) {
    struct Case {
        const char* scene;
        bool consentGiven;
        const char* onlyUnder;  // the popup that is up, or "" for the whole screen
    };
    const Case cases[] = {
        {"MainMenu", false, "Main Menu/Consent Popup"},
        {"MainMenu", true, ""},
        {"LevelSelection", true, ""},
        {"GameOver", true, ""},
    };
    for (const Case& c : cases) {
        TestEngine fresh;
        fresh->prefs().setInt("Condition", 1);
        if (c.consentGiven) fresh->prefs().setInt("isGdprDone", 1);
        fresh.loadScene(c.scene);
        fresh.frames(3);
        std::vector<Button*> buttons;
        for (Button* b : pressableButtons(fresh.world()))
            if (b->gameObject().path().rfind(c.onlyUnder, 0) == 0) buttons.push_back(b);
        EXPECT_FALSE(buttons.empty()) << c.scene;
        expectEachTakesATapAtItsCentre(fresh.world(), buttons, std::string(c.scene) + (*c.onlyUnder ? " (popup)" : ""));
    }
}

TEST_F(TapReach, InPlayEveryHudControlAndWhilePausedThePanelAndTheSoundToggle) {
    arrive("Level1");
    expectEachTakesATapAtItsCentre(e.world(), pressableButtons(e.world()), "in play");

    e.at("Canvas/Pause Button").component<Button>().click();
    e.frames(1);
    ASSERT_TRUE(e.at("Canvas/#15").activeSelf()) << "paused";
    const std::set<std::string> whilePaused = {"Resume", "Restart", "MainMenu", "Sound"};
    std::vector<Button*> panel;
    std::set<std::string> found;
    for (Button* b : pressableButtons(e.world())) {
        const bool inPanel = b->gameObject().path().rfind("Canvas/Pause Panel", 0) == 0;
        if (inPanel || handlerOf(*b) == "Sound") {
            panel.push_back(b);
            found.insert(handlerOf(*b));
        }
    }
    EXPECT_EQ(found, whilePaused);
    expectEachTakesATapAtItsCentre(e.world(), panel, "paused");
}

// Where a point of the board plane shows on the reference screen, for the
// board's camera looking along +z with a 60-degree field.
glm::vec2 onScreen(const GameObject& camera, glm::vec3 p) {
    const float depth = p.z - camera.position().z;
    const float pixelsPerUnit = 360.0f / (depth * std::tan(glm::radians(30.0f)));
    return {640.0f + (p.x - camera.position().x) * pixelsPerUnit, 360.0f - (p.y - camera.position().y) * pixelsPerUnit};
}

TEST_F(TapReach, EveryObjectOfTheBoardActsOnATapAndStandsClearOfTheBanner) {
    struct Case {
        const char* object;
        std::function<bool(TestEngine&)> acted;
    };
    auto board = [](TestEngine& t) -> game::LevelSelection& { return t.at("Board").component<game::LevelSelection>(); };
    const Case cases[] = {
        {"Board Objects/Page Right", [&](TestEngine& t) { return board(t).pageNo == 2; }},
        {"Board Objects/Back", [](TestEngine& t) { return t->scenes().current() == "MainMenu"; }},
        {"Board Objects/Next", [](TestEngine& t) { return t->scenes().current() == "Level1"; }},
        {"Board Objects/Lock Dialog/OK", [](TestEngine& t) { return !t.at("Board Objects/Lock Dialog").activeSelf(); }},
        {"Board Objects/Levels/Level 1", [](TestEngine& t) { return t->scenes().current() == "Level1"; }},
    };
    for (const Case& c : cases) {
        game::LevelSelection::flag = false;
        TestEngine t;
        t.loadScene("LevelBoard");
        t.frames(2);
        const glm::vec2 at = onScreen(t.at("Board Camera"), t.at(c.object).position());
        Input& in = t->input();
        in.pointerMove(at);
        in.pointerButton(true);
        in.pointerButton(false);
        GameObject& object = t.at(c.object);
        const Collider& collider = object.component<Collider>();
        if (object.getComponent<game::col>()) object.localScale() = glm::vec3(3.0f);  // hovered, at its largest
        const Aabb box = collider.worldShape().bounds();
        const float bottom = onScreen(t.at("Board Camera"), {box.min.x, box.min.y, box.min.z}).y;
        EXPECT_LE(bottom, RectTransform::kReferenceHeight - sdk::kBannerHeight)
            << c.object << " reaches under the banner";
        t.frames(10);
        EXPECT_TRUE(c.acted(t)) << "a tap on " << c.object << " at (" << at.x << ", " << at.y << ")";
    }
    game::LevelSelection::flag = false;
}

}  // namespace
}  // namespace tb::test
