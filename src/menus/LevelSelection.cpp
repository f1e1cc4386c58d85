/*
 * Turns pointer presses and releases on the level board into stored choices and scene loads. Each
 * frame a ray is cast from the main camera, and the object it hits is compared with the wired
 * references to choose an action. Picking a level writes its number to the preferences before any
 * load, because every level opens the same "Level1" scene. start() has to run first: it reads the
 * unlocked count that decides whether a pick may start, and finds the audio source that clicks
 * play through.
 */
#include "menus/LevelSelection.h"

#include "menus/ad_requests.h"
#include "menus/chosen_character.h"
#include "platform/view/camera.h"
#include "platform/physics/collider.h"
#include "platform/ui/sprite_renderer.h"

namespace tb::game {

namespace {

// Compares identity, not names. An object's address is never null, so a reference that resolves to
// nothing matches no object.
bool is(const ObjectRef& ref, const GameObject& object) { return ref.tryGet() == &object; }

}  // namespace

// The audio source is not listed because start() looks it up on this object.
void LevelSelection::describe(ScriptClass<LevelSelection>& c) {
    c.field("leftButton", &LevelSelection::leftButton)
        .field("rightButton", &LevelSelection::rightButton)
        .field("Levels", &LevelSelection::Levels)
        .field("RaceLeftText", &LevelSelection::RaceLeftText)
        .field("backButton", &LevelSelection::backButton)
        .field("nextButton", &LevelSelection::nextButton)
        .field("loading", &LevelSelection::loading)
        .field("lockDialog", &LevelSelection::lockDialog)
        .field("lockDialogOkButton", &LevelSelection::lockDialogOkButton)
        .field("clickButton", &LevelSelection::clickButton);
    c.task<&LevelSelection::waitandload>("waitandload")
        .task<&LevelSelection::waitandplay>("waitandplay")
        .task<&LevelSelection::waitandplay1>("waitandplay1");
}

void LevelSelection::start() {
    // The board plays the first character's levels; reached straight from
    // the main menu, no character is picked yet, and a level started without
    // one would show no predator and count its win for nobody.
    if (chosenCharacter() == kNoCharacterChosen) chooseCharacter(0);
    aud = self().getComponent<AudioSource>();
    // A count of 0 becomes 1, so the first level is open before the loop below and the checks on
    // unlockLevelNum use it.
    if (prefs().getInt("UnlockedLevel") == 0) prefs().setInt("UnlockedLevel", 1);
    unlockLevelNum = prefs().getInt("UnlockedLevel");
    // Hides the first child of each unlocked level: a count of 3 covers indices 0, 1 and 2. The
    // size test stops a stored count larger than the board from running past the list.
    for (std::size_t i = 0; static_cast<int>(i) < prefs().getInt("UnlockedLevel") && i < Levels.size(); ++i)
        Levels[i]->child(0).setActive(false);
    prefs().setInt("racer", 0);
    levelNum = 1;
    pageNo = 1;
}

void LevelSelection::update() {
    // Must come before the test of hit_, which would otherwise act on what the pointer was over a
    // frame ago.
    castPointerRay();
    if (hit_) {
        GameObject& x = hit_->collider->gameObject();
        if (input().pointerDown() && flag) buttonUpFunction(x);
        if (input().pointerUp()) buttonUpExtraFunction(x);
    }
    // Kept outside the hit test, so the back key works with the pointer over nothing.
    if (input().getKey(Input::kBackKey)) {
        loading->setActive(true);
        startTask(&LevelSelection::waitandplay1);
    }
}

// No main camera means nothing is hit.
void LevelSelection::castPointerRay() {
    // Cleared before the early return below, so a frame without a camera cannot keep the previous
    // frame's hit.
    ray_.reset();
    hit_.reset();
    GameObject* cameraObject = world().findWithTag("MainCamera");
    Camera* camera = cameraObject ? cameraObject->getComponent<Camera>() : nullptr;
    if (!camera) return;
    ray_ = camera->screenPointToRay(input().pointerPosition());
    hit_ = engine().physics().raycast(*ray_);
}

void LevelSelection::buttonUpFunction(GameObject& x) {
    for (std::size_t i = 0; i < Levels.size(); ++i)
        if (is(Levels[i], x)) pickLevel(static_cast<int>(i));
    if (is(leftButton, x)) pageNo = 1;
    if (is(rightButton, x)) pageNo = 2;
    if (is(lockDialogOkButton, x)) {
        GameObject& dialogText = RaceLeftText->gameObject();
        // Relies on the text object having at least three children, each with a sprite renderer.
        for (int k = 0; k < 3; ++k) dialogText.child(k).component<SpriteRenderer>().setEnabled(false);
        lockDialog->setActive(false);
        RaceLeftText->text.clear();
    }
    if (is(backButton, x)) {
        Click();
        loading->setActive(true);
        startTask(&LevelSelection::waitandplay1);
    }
    // levelNum is the last level picked, or 1 before any pick. With 3 levels unlocked, a picked
    // level 3 passes and level 4 does nothing.
    if (is(nextButton, x) && unlockLevelNum >= levelNum) {
        hideBannerAd(*this);  // as a level panel's start does: no banner over the play screen
        loading->setActive(true);
        startTask(&LevelSelection::waitandplay);
    }
}

// A locked level is still stored and enlarged; it just does not start.
void LevelSelection::pickLevel(int index) {
    setLevelDefault();
    levelNum = index + 1;
    log().infof("Level Number {} is Clicked ", levelNum);
    Levels[static_cast<std::size_t>(index)]->localScale() = glm::vec3(2.5f, 2.5f, 0.0f);
    prefs().setInt("Level", levelNum);
    // The result screen's scripts read this key to learn which level was played, so it has to
    // match the level picked here.
    prefs().setInt("LevelCondition", levelNum);
    // Levels count from 1 here: with 3 unlocked, index 2 is level 3 and goes on, index 3 is level
    // 4 and stops.
    if (unlockLevelNum < levelNum) return;
    hideBannerAd(*this);  // as a level panel's start does: no banner over the play screen
    loading->setActive(true);
    Click();
    scenes().load("Level1");
    loading->setActive(true);
    startTask(&LevelSelection::waitandload);
}

void LevelSelection::buttonUpExtraFunction(GameObject& x) {
    if (is(backButton, x)) {
        loading->setActive(true);
        startTask(&LevelSelection::waitandplay1);
    }
    if (is(lockDialogOkButton, x)) lockDialog->setActive(false);
}

void LevelSelection::setLevelDefault() { prefs().setInt("Level", 1); }

void LevelSelection::Click() { aud->playOneShot(clickButton); }

Task LevelSelection::waitandload() {
    // The wait suspends the task, so frames go on with the loading object shown before the scene
    // is replaced.
    co_await waitSeconds(0.1f);
    loading->setActive(true);
    scenes().load("Level1");
}

Task LevelSelection::waitandplay() {
    co_await waitSeconds(0.1f);
    loading->setActive(true);
    scenes().load("Level1");
}

Task LevelSelection::waitandplay1() {
    co_await waitSeconds(0.1f);
    loading->setActive(true);
    scenes().load("MainMenu");
}

}  // namespace tb::game
