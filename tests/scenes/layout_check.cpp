/*
 * Runs one loaded scene through a chain of checks and returns the first mismatch as text, empty
 * when none was found. checkSceneLayout builds a LayoutCheck, hands it to the function that
 * matches the scene's name, then runs the close button step. The steps share mismatch_: once fail
 * fills it, ok() turns false and the steps stop looking, so the order of calls decides which fault
 * is reported. Steps look objects up by path or by walking the world, and put both what was wanted
 * and what was found into the message.
 */
#include "layout_check.h"

#include "platform/core/component.h"
#include "platform/core/method_binding.h"
#include "platform/core/script_class.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ads/ad_networks.h"
#include "platform/ads/ad_overlay.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

#include <fmt/format.h>

namespace tb::test {

// Keeps only the first message, since ok() is false once mismatch_ has text. It returns false
// every time, so a step can end with `return fail(...)`.
bool LayoutCheck::fail(const std::string& what) {
    if (ok()) mismatch_ = scene_ + ": " + what;
    return false;
}

// Accepts null because messages are built before require looks at its condition, so a path may be
// asked for even when the object is absent.
std::string LayoutCheck::pathOf(const GameObject* o) { return o ? o->path() : std::string("nothing"); }

// Null means either that an earlier step failed or that the path leads nowhere. Both leave ok()
// false, so the result can go straight into another step, which then returns early; code that
// dereferences it must test it first.
GameObject* LayoutCheck::at(const std::string& path, std::string_view role) {
    if (!ok()) return nullptr;
    GameObject* o = world_.findByPath(path);
    if (!o) fail(std::string(role) + ": no object at " + path);
    return o;
}

// The object steps share this shape: after an earlier failure they return false without looking, a
// null object is a mismatch of its own, and only then is the object read. Callers can therefore
// pass the result of tryGet() unchecked.
bool LayoutCheck::activeAtStart(GameObject* o, bool active, std::string_view role) {
    if (!ok()) return false;
    if (!o) return fail(std::string(role) + " is missing");
    return require(o->activeSelf() == active,
                   std::string(role) + " (" + pathOf(o) + ") must be " + (active ? "shown" : "hidden") + " at start");
}

bool LayoutCheck::tagged(GameObject* o, std::string_view tag, std::string_view role) {
    if (!ok()) return false;
    if (!o) return fail(std::string(role) + " is missing");
    return require(o->tag() == tag, std::string(role) + " (" + pathOf(o) + ") must be tagged \"" + std::string(tag) +
                                        "\", not \"" + o->tag() + "\"");
}

bool LayoutCheck::hasTrigger(GameObject* o, std::string_view role) {
    if (!ok()) return false;
    if (!o) return fail(std::string(role) + " is missing");
    const Collider* c = o->getComponent<Collider>();
    return require(c && c->isTrigger(), std::string(role) + " (" + pathOf(o) + ") needs a trigger volume");
}

bool LayoutCheck::hasBody(GameObject* o, std::string_view role) {
    if (!ok()) return false;
    if (!o) return fail(std::string(role) + " is missing");
    const Collider* c = o->getComponent<Collider>();
    // A separate step, so that the message tells a missing collider from a missing body, and so
    // that c is not null below.
    if (!require(c != nullptr, std::string(role) + " (" + pathOf(o) + ") needs a collider")) return false;
    return require(c->attachedRigidbody() != nullptr,
                   std::string(role) + " (" + pathOf(o) + ") needs a rigid body for its contacts to count");
}

bool LayoutCheck::minChildren(GameObject* o, int n, std::string_view role) {
    if (!ok()) return false;
    if (!o) return fail(std::string(role) + " is missing");
    return require(o->childCount() >= n, std::string(role) + " (" + pathOf(o) + ") needs at least " +
                                             std::to_string(n) + " children, it has " +
                                             std::to_string(o->childCount()));
}

bool LayoutCheck::sameObject(GameObject* found, GameObject* expected, std::string_view role) {
    if (!ok()) return false;
    // The test on `found` makes two nulls fail; plain equality would let a missing object match a
    // missing expectation.
    return require(found && found == expected,
                   std::string(role) + " must be " + pathOf(expected) + ", it is " + pathOf(found));
}

bool LayoutCheck::under(GameObject* o, GameObject* ancestor, bool inside, std::string_view role) {
    if (!ok()) return false;
    if (!o || !ancestor) return fail(std::string(role) + " is missing");
    bool isInside = false;
    // The walk starts at the parent, so an object does not count as inside itself. It ends at the
    // ancestor or past the root, where isInside stays false.
    for (GameObject* p = o->parent(); p && !isInside; p = p->parent()) isInside = p == ancestor;
    return require(isInside == inside, std::string(role) + " (" + pathOf(o) + ") must be " +
                                           (inside ? "inside " : "outside ") + pathOf(ancestor));
}

bool LayoutCheck::bound(std::string_view cls, std::string_view method, int arg, GameObject* within) {
    if (!ok()) return false;
    bool found = false;
    world_.forEachObject([&](GameObject& o) {
        const Button* b = o.getComponent<Button>();
        // The callback cannot stop the walk, so `found` turns the remaining visits into no-ops.
        // Without it a later button with the same handler but outside `within` would set the
        // result back to false. The bound() test must come before the method's name is read.
        if (found || !b || !b->onClick.bound()) return;
        const Component* target = b->onClick.target.tryGetAny();
        if (!target || target->classInfo().name != cls || b->onClick.method->name != method) return;
        if (arg >= 0 && b->onClick.arg != arg) return;
        bool inside = within == nullptr;
        // Unlike under(), this walk starts at the button itself, so a button that is `within`
        // counts. With no `within`, inside is already true and the loop does not run.
        for (GameObject* p = &o; p && !inside; p = p->parent()) inside = p == within;
        found = inside;
    });
    std::string what = std::string(cls) + "." + std::string(method);
    if (arg >= 0) what += "(" + std::to_string(arg) + ")";
    return require(found, "no button" + (within ? " in " + pathOf(within) : std::string()) + " is bound to " + what);
}

bool LayoutCheck::buttonsClearOfBottomBanner() {
    // Here y grows downward, so the banner covers the last kBannerHeight units. On a screen 1000
    // high with a banner of 100 the limit would be 900: a button that ends at 900 passes, one that
    // ends at 901 fails.
    const float bannerTop = world_.engine().ui().referenceScreen().size.y - sdk::kBannerHeight;
    world_.forEachObject([&](GameObject& o) {
        if (!ok() || !o.getComponent<Button>()) return;
        const ScreenRect r = screenRectOf(o);
        require(r.max.y <= bannerTop, fmt::format("the button {} reaches y {} under the banner ad (from y {})",
                                                  o.path(), r.max.y, bannerTop));
    });
    return ok();
}

// A tap meant for an ad card's close button that comes after the card has
// gone (or before it comes) must press nothing of the game.
bool LayoutCheck::buttonsClearOfAdCloseButton() {
    const sdk::AdScreen::Rect close = world_.engine().ads().screen().closeButton();
    world_.forEachObject([&](GameObject& o) {
        if (!ok() || !o.getComponent<Button>() || !o.getComponent<RectTransform>()) return;
        const ScreenRect r = screenRectOf(o);
        // Two rectangles are apart when one lies wholly past a side of the other. Shared edges
        // count as apart: a button that ends at x 10 clears a close button that starts at x 10.
        const bool apart = r.max.x <= close.x0 || r.min.x >= close.x1 || r.max.y <= close.y0 || r.min.y >= close.y1;
        require(apart,
                fmt::format("the button {} ({} {} {} {}) is under an ad card's close button ({} {} {} {})", o.path(),
                            r.min.x, r.min.y, r.max.x, r.max.y, close.x0, close.y0, close.x1, close.y1));
    });
    return ok();
}

// Records no mismatch and ignores earlier ones; the caller decides which count is right.
int LayoutCheck::named(std::string_view name) const {
    int n = 0;
    world_.forEachObject([&](GameObject& o) { n += o.name() == name ? 1 : 0; });
    return n;
}

std::string checkSceneLayout(const std::string& scene, World& world, const std::string& scenesDir) {
    LayoutCheck c(world, scene, scenesDir);
    if (scene == "Start") checkStart(c);
    if (scene == "MainMenu") checkMainMenu(c);
    if (scene == "LevelSelection") checkLevelSelection(c);
    if (scene == "GameOver") checkGameOver(c);
    if (scene == "LevelBoard") checkLevelBoard(c);
    if (scene == "Level1") checkPlayScene(c);
    // Runs for every scene, including those with no function above, and comes last so that a
    // screen's own mismatch is the one reported.
    c.buttonsClearOfAdCloseButton();
    return c.firstMismatch();
}

}  // namespace tb::test
