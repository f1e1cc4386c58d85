// What the play scene's scripts need of "Level1".
#include "layout_check.h"

#include "level/BabyController.h"
#include "level/CharacterManager.h"
#include "level/Fishes.h"
#include "level/GameManager.h"
#include "level/LookAtCamera.h"
#include "level/Prey.h"
#include "level/SharkContoller.h"
#include "level/SharkMouth.h"
#include "level/time_time.h"
#include "platform/ui/button.h"
#include "platform/anim/animator.h"
#include "platform/anim/controller.h"
#include "platform/view/camera.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace tb::test {

using namespace tb::game;

namespace {

// Local height at which checkPredator expects each predator to start, compared within 0.001.
constexpr float kSurfaceHeight = 4.340123f;

// The controller an animator names, read as the engine reads it.
Result<AnimatorController> controllerOf(LayoutCheck& c, const Animator& a) {
    // The animator holds a path relative to the scenes directory. A file that does not open leaves
    // the text empty, so the caller learns of trouble only through the parser's Result and has to
    // test ok() before value().
    std::ifstream in(c.scenesDir() + "/" + a.controller);
    std::stringstream text;
    text << in.rdbuf();
    return parseAnimatorController(text.str(), a.controller);
}

// Checks that the animator's controller has a parameter of this name and of this type; a name
// match with another type fails with the same message. With an earlier failure on record or no
// animator it returns false and adds no message of its own, so callers can pass the result of
// component() straight in.
bool offers(LayoutCheck& c, const Animator* a, const char* parameter, AnimParameter::Type type, std::string_view role) {
    if (!c.ok() || !a) return false;
    Result<AnimatorController> ctl = controllerOf(c, *a);
    if (!c.require(ctl.ok(), std::string(role) + "'s controller " + a->controller + " does not load")) return false;
    const int i = ctl.value().parameterIndex(parameter);
    // A missing parameter gives a negative index, so i >= 0 has to be tested before the cast to an
    // unsigned index.
    return c.require(i >= 0 && ctl.value().parameters[static_cast<std::size_t>(i)].type == type,
                     std::string(role) + "'s controller needs the parameter \"" + parameter + "\"");
}

// Holds the HUD to the child positions given in the paths: "Canvas/#1/#2" is child 2 of child 1,
// counted from 0. Inserting or reordering children of the canvas therefore moves these checks onto
// other objects, even when no name changes.
void checkCanvas(LayoutCheck& c, GameManager& gm) {
    GameObject* canvas = &gm.gameObject();
    c.require(c.named("Canvas") == 1, "exactly one object may be named \"Canvas\"");
    c.require(canvas->parent() == nullptr && canvas->name() == "Canvas",
              "the level controller must sit on the root \"Canvas\"");
    c.tagged(canvas, "Canvas", "the HUD canvas");
    c.component<AudioSource>(canvas, "the HUD canvas");
    c.component<Text>(c.at("Canvas/#1/#0", "the remaining count (1/0)"), "the remaining count (1/0)");
    c.component<Text>(c.at("Canvas/#1/#2", "the target count (1/2)"), "the target count (1/2)");
    GameObject* timer = c.at("Canvas/#2/#0", "the countdown (2/0)");
    c.component<time_time>(timer, "the countdown (2/0)");
    c.component<Text>(timer, "the countdown (2/0)");
    GameObject* skip = c.at("Canvas/#4", "the skip dialog (4)");
    c.activeAtStart(skip, false, "the skip dialog (4)");
    c.bound("GameManager", "SkipLevelYes", -1, skip);
    c.bound("GameManager", "SkipLevelNo", -1, skip);
    c.activeAtStart(c.at("Canvas/#6", "the result panel (6)"), false, "the result panel (6)");
    c.component<Text>(c.at("Canvas/#6/#0/#0", "the result text (6/0/0)"), "the result text (6/0/0)");
    c.activeAtStart(c.at("Canvas/#14", "child 14"), true, "child 14");
    GameObject* skipButton = c.at("Canvas/#14/#0", "child 14/0");
    c.activeAtStart(skipButton, true, "child 14/0");
    c.bound("GameManager", "SkipLevel", -1, skipButton);
    c.activeAtStart(c.at("Canvas/#15", "the pause panel (15)"), false, "the pause panel (15)");
    // The lines below index the canvas directly, without the lookups' null handling, so they run
    // only while every check so far has held.
    if (!c.ok()) return;
    // The loading panel is counted from the end: with 20 children it is child 17. A child appended
    // to the canvas shifts this position by one, and the reference in gm.loading then no longer
    // matches.
    GameObject* loading = &canvas->child(canvas->childCount() - 3);
    c.sameObject(gm.loading.tryGet(), loading, "the loading panel (child count - 3)");
    c.activeAtStart(loading, false, "the loading panel");
}

void checkControls(LayoutCheck& c, GameManager& gm) {
    for (const char* h : {"Pause", "Resume", "Sound", "Restart", "MainMenu", "CameraChange"}) c.bound("GameManager", h);
    c.require(gm.popupsList.size() == 6, "the level controller needs six help popups");
    for (const ObjectRef& popup : gm.popupsList) c.activeAtStart(popup.tryGet(), false, "a help popup");
    // A help card's button moves the help on from that card: the handler of
    // its place in the list. Entries with no button end the help.
    static constexpr const char* kMovesOnFrom[] = {"OnPauseButtonClicked", "OnCounterButtonClicked",
                                                   "OnTimerButtonClicked", "OnJoystickButtonClicked",
                                                   "OnMapButtonClicked",   "OnGeneralButtonClicked"};
    // Entry k of popupsList pairs with entry k of kMovesOnFrom, so the two must keep the same
    // order. The bound of 6 keeps the index inside the handler table whatever the list's length.
    for (std::size_t k = 0; c.ok() && k < gm.popupsList.size() && k < 6; ++k) {
        GameObject* popup = gm.popupsList[k].tryGet();
        const bool hasButton = popup && popup->getComponentInChildren<Button>(true);
        // The first card must have its handler bound even if no button was found on it, since the
        // help could not move on from there. A later card without a button is passed over.
        if (hasButton || k == 0) c.bound("GameManager", kMovesOnFrom[k], -1, popup);
    }
    c.component<Image>(gm.sou.tryGet(), "the sound button");
    Camera* one = c.component<Camera>(gm.camera1.tryGet(), "camera 1");
    Camera* two = c.component<Camera>(gm.camera2.tryGet(), "camera 2");
    if (one && two)
        c.require(one->gameObject().activeSelf() != two->gameObject().activeSelf(),
                  "exactly one of the two cameras is shown");
    c.require(gm.counterSwimmer.alive(), "the level controller needs its counterSwimmer text");
}

// A walker's circuit: outside the walker and its container, shown, and made
// of trigger volumes with the walkers' waypoint tag.
void checkCircuit(LayoutCheck& c, GameObject* walker, GameObject* circuit, GameObject* container, const char* tag) {
    const std::string role = "the circuit of " + LayoutCheck::pathOf(walker);
    c.under(circuit, walker, false, role);
    // Fish pass no container, so for them only the walker itself is ruled out as an ancestor.
    if (container) c.under(circuit, container, false, role);
    c.minChildren(circuit, 2, role);
    // ok() is tested before the circuit is dereferenced, so a circuit already reported as unfit
    // ends the loop untouched.
    for (int k = 0; c.ok() && k < circuit->childCount(); ++k) {
        GameObject* wp = &circuit->child(k);
        c.tagged(wp, tag, "a waypoint");
        c.hasTrigger(wp, "a waypoint");
        c.activeAtStart(wp, true, "a waypoint");
    }
}

// Walks the swimmer pool and holds each child to the same shape: tag, hidden at the start, Prey
// script, "Speed" float, body, at least three children and a private circuit. The loop ends at the
// first swimmer that fails.
void checkSwimmers(LayoutCheck& c, GameManager& gm) {
    GameObject* pool = gm.prey.tryGet();
    if (!c.require(pool != nullptr, "the level controller needs its swimmer container")) return;
    c.minChildren(pool, 40, "the swimmer container");
    std::set<GameObject*> circuits;
    int men = 0, women = 0;
    for (int k = 0; c.ok() && k < pool->childCount(); ++k) {
        GameObject* s = &pool->child(k);
        const std::string role = "swimmer " + LayoutCheck::pathOf(s);
        // Each comparison adds 1 or 0, so the two tallies count swimmers by tag for the check
        // after the loop.
        men += s->tag() == "Prey Man";
        women += s->tag() == "Prey Women";
        c.require(s->tag() == "Prey Man" || s->tag() == "Prey Women",
                  role + " must be tagged \"Prey Man\" or \"Prey Women\"");
        c.activeAtStart(s, false, role);
        Prey* prey = c.component<Prey>(s, role);
        offers(c, c.component<Animator>(s, role), "Speed", AnimParameter::Type::Float, role);
        c.hasBody(s, role);
        c.minChildren(s, 3, role);
        if (!prey) return;
        GameObject* circuit = prey->wayPoints.tryGet();
        // insert() reports false in second when the pointer is already in the set, which is how
        // two swimmers sharing one circuit are caught.
        c.require(circuits.insert(circuit).second, role + " must have a circuit of its own");
        checkCircuit(c, s, circuit, pool, "Way Points");
    }
    c.require(men > 0 && women > 0, "the pool needs swimmers of both tags");
}

void checkFish(LayoutCheck& c) {
    int fish = 0;
    c.world().forEachObject([&](GameObject& o) {
        const Fishes* f = o.getComponent<Fishes>();
        // The visit has no way to break off, so after a failure the remaining objects are passed
        // over here and are not counted as fish.
        if (!f || !c.ok()) return;
        ++fish;
        c.hasBody(&o, "fish " + o.path());
        checkCircuit(c, &o, f->wayPoints.tryGet(), nullptr, "Fishes WayPoints");
    });
    c.require(fish >= 10, "the scene needs ten or more fish, it has " + std::to_string(fish));
}

// Checks one predator from the outside in: its own scripts and animator first, then the mouth
// below it and the references between the two. The number n only labels the messages.
void checkPredator(LayoutCheck& c, GameObject* shark, int n) {
    const std::string role = "predator " + std::to_string(n);
    c.activeAtStart(shark, false, role);
    SharkContoller* steering = c.component<SharkContoller>(shark, role);
    const Animator* anim = c.component<Animator>(shark, role);
    for (const char* p : {"Speed", "Speed1"}) offers(c, anim, p, AnimParameter::Type::Float, role);
    offers(c, anim, "Swim", AnimParameter::Type::Bool, role);
    offers(c, anim, "Attack", AnimParameter::Type::Trigger, role);
    // The controller is parsed again here because offers() looks at parameters alone, while this
    // needs a state of the exact name "Attack Biteing".
    if (anim && c.ok()) {
        Result<AnimatorController> ctl = controllerOf(c, *anim);
        c.require(ctl.ok() && ctl.value().stateIndex("Attack Biteing") >= 0,
                  role + "'s controller needs the state \"Attack Biteing\"");
    }
    c.hasBody(shark, role);
    // From here on shark and steering are dereferenced without null tests, so this return has to
    // stay ahead of them.
    if (!c.ok()) return;
    // The tolerance absorbs rounding in the scene file: a height of 4.3405 is off by about 0.0004
    // and passes, 4.342 is off by about 0.0019 and fails. The height is local, so a moved parent
    // goes unnoticed.
    c.require(std::abs(shark->localPosition().y - kSurfaceHeight) < 1e-3f, role + " must start at the surface height");
    SharkMouth* mouth = shark->getComponentInChildren<SharkMouth>(true);
    if (!c.require(mouth != nullptr, role + " needs a mouth (SharkMouth) below it")) return;
    // The mouth must point back at the very predator it hangs below; a copied predator whose mouth
    // still refers to the source would fail here.
    c.sameObject(mouth->sharkBody.tryGet(), shark, role + "'s mouth's sharkBody");
    c.hasTrigger(&mouth->gameObject(), role + "'s mouth");
    c.hasBody(&mouth->gameObject(), role + "'s mouth");
    c.component<AudioSource>(&mouth->gameObject(), role + "'s mouth");
    // Here the flag is true, the reverse of the circuits' false: the anchor has to be below the
    // mouth and so move with it.
    c.under(mouth->empty.tryGet(), &mouth->gameObject(), true, role + "'s mouth anchor");
    c.component<Image>(steering->underWaterButton.tryGet(), role + "'s underwater button");
    c.require(steering->particle.alive(), role + " needs its particle object");
    c.bound("SharkContoller", "UnderWaterButton", -1, shark);
}

void checkPredators(LayoutCheck& c) {
    CharacterManager* cm = c.the<CharacterManager>("the character manager");
    if (!cm) return;
    c.require(cm->characters.size() == 4, "the character manager needs the four predators");
    // The list index becomes the number in the messages, so "predator 0" is the first entry of
    // characters.
    for (std::size_t n = 0; c.ok() && n < cm->characters.size(); ++n)
        checkPredator(c, cm->characters[n].tryGet(), static_cast<int>(n));
    c.require(cm->charaterCamera.alive(), "the character manager needs the follow camera");
}

void checkWorld(LayoutCheck& c) {
    for (const char* name : {"Boundary", "Exit Boundary"}) {
        c.require(c.named(name) == 1, std::string("the scene needs one volume named \"") + name + "\"");
        c.hasTrigger(c.world().find(name, true), name);
    }
    GameObject* cam = c.world().findWithTag("MainCamera");
    c.component<Camera>(cam, "the main camera (tagged \"MainCamera\")");
    int labels = 0;
    c.world().forEachObject([&](GameObject& o) { labels += o.getComponent<LookAtCamera>() ? 1 : 0; });
    c.require(labels >= 3, "the scene needs a few floating labels (LookAtCamera)");
    BabyController* babies = c.the<BabyController>("the young fish");
    if (!babies) return;
    // The flag and a non-empty list are required together, yet the loop below wants every listed
    // fish hidden at the start, so showing one is left to run time.
    c.require(babies->IsbabySitting && !babies->babies.empty(), "one of the young fish must show");
    for (const ObjectRef& b : babies->babies) c.activeAtStart(b.tryGet(), false, "a young fish");
}

}  // namespace

// Runs the groups of checks on one shared LayoutCheck. Without a level controller it stops at
// once, as the first three groups take it by reference. Later groups are still called after a
// failure, but their loops test ok() and end early, so the order decides which problem is met
// first.
void checkPlayScene(LayoutCheck& c) {
    GameManager* gm = c.the<GameManager>("the level controller");
    if (!gm) return;
    checkCanvas(c, *gm);
    checkControls(c, *gm);
    checkSwimmers(c, *gm);
    checkFish(c);
    checkPredators(c);
    checkWorld(c);
}

}  // namespace tb::test
