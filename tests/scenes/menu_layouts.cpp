// What the screens around the play scene need of their scene files.
#include "layout_check.h"

#include "menus/CharacterSelection.h"
#include "menus/DailyRewardVideo.h"
#include "menus/DailyRewardVideoss.h"
#include "menus/GameOver.h"
#include "menus/LevelPages.h"
#include "menus/LevelSec.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenu.h"
#include "menus/col.h"
#include "platform/anim/clip_player.h"
#include "platform/view/camera.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/loading_bar.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/text_mesh.h"
#include "state/Loading.h"
#include "menus/PointerMarker.h"
#include "state/SceneLink.h"
#include "level/SharkMovement.h"

#include <fmt/format.h>

#include <algorithm>

namespace tb::test {

using namespace tb::game;

// Needs the script, then a loading bar with a usable duration and completion handler. If the
// script is absent the bar lookup returns null too, and the early return keeps the bar from being
// dereferenced.
void checkStart(LayoutCheck& c) {
    c.the<Loading>("the start scene's script");
    LoadingBar* bar = c.the<LoadingBar>("the loading bar");
    if (!bar) return;
    // Both ends are excluded: a duration of 0 or of exactly 3 fails.
    c.require(bar->duration > 0.0f && bar->duration < 3.0f, "the loading bar must fill in under 3 s");
    // require evaluates its condition even after a failed step, so bound() has to guard the
    // method's name here as well.
    c.require(bar->onComplete.bound() && bar->onComplete.method->name == "LoadingBarMoment",
              "the loading bar must call Loading.LoadingBarMoment when full");
}

namespace {

void checkMenuBackdrop(LayoutCheck& c) {
    SharkMovement* shark = c.the<SharkMovement>("the predator behind the menu");
    // The shark is tested first because its gameObject() is read before component can return
    // early.
    ClipPlayer* clips = shark ? c.component<ClipPlayer>(&shark->gameObject(), "the menu predator") : nullptr;
    if (!clips) return;
    for (const char* clip : {"FastSwim", "SlowSwim", "LT", "RT", "DiveOut", "DiveIn", "Attack1", "Attack2", "Attack3"})
        c.require(std::find(clips->clips.begin(), clips->clips.end(), clip) != clips->clips.end(),
                  std::string("the menu predator's clip player has no clip \"") + clip + "\"");
}

void checkRewardTimers(LayoutCheck& c) {
    // Both lookups run before the loop body, and the casts give the list one element type. If the
    // first timer is missing, the second lookup also returns null, and the loop leaves at its
    // first entry.
    for (RewardCooldown* timer :
         {static_cast<RewardCooldown*>(c.the<DailyRewardVideo>("the first reward button")),
          static_cast<RewardCooldown*>(c.the<DailyRewardVideoss>("the second reward button"))}) {
        if (!timer) return;
        c.component<Button>(&timer->gameObject(), "a reward button");
        c.require(timer->textCollon.alive() && timer->text.alive(),
                  "reward timer " + LayoutCheck::pathOf(&timer->gameObject()) + " needs its colon and its text");
    }
}

}  // namespace

void checkMainMenu(LayoutCheck& c) {
    MainMenu* menu = c.the<MainMenu>("the main menu");
    if (!menu) return;
    GameObject* self = &menu->gameObject();
    c.component<AudioSource>(self, "the main menu");
    c.minChildren(self, 3, "the main menu");
    // Child 2 exists only if the step above held. When it did not, settings stays null and the
    // steps that take it return early, so the child count remains the reported fault.
    GameObject* settings = c.ok() ? &self->child(2) : nullptr;
    c.activeAtStart(settings, false, "the settings panel (child 2)");
    c.under(menu->steering.tryGet(), settings, true, "the steering marker");
    c.under(menu->tilt.tryGet(), settings, true, "the tilt marker");
    c.under(menu->button.tryGet(), settings, true, "the buttons marker");
    c.component<Image>(menu->sou.tryGet(), "the sound button");
    // The three objects share one message, so a mismatch here does not tell which of them is
    // missing or shown.
    for (GameObject* hidden : {menu->loading.tryGet(), menu->quit.tryGet(), menu->rateUs.tryGet()})
        c.require(hidden && !hidden->activeSelf(),
                  "the loading panel, the quit popup and the rating prompt start hidden");
    // Only its presence is required; whether it starts shown is not checked.
    c.require(menu->gdpr.alive(), "the main menu needs its consent popup");
    // The names are matched letter for letter against the bound methods, so their spelling must
    // follow the handlers. No argument is given, so one button with any argument satisfies each.
    for (const char* h :
         {"Play", "Sound", "Setting", "SettingClose", "Steering", "Telt", "ButtonContol", "RateUsClicked", "RateYes",
          "RateNo", "PolicyClicked", "MoreGames", "Yes", "No", "OnGdprPopupClicked"})
        c.bound("MainMenu", h);
    SceneLink* board = c.the<SceneLink>("the level board button's link");
    if (board) c.require(board->scene == "LevelBoard", "the board button must lead to \"LevelBoard\"");
    // Accepts any button bound to Open; it is not tied to the link looked at above.
    c.bound("SceneLink", "Open");
    checkRewardTimers(c);
    checkMenuBackdrop(c);
    c.buttonsClearOfBottomBanner();  // the menu asks for the banner
}

namespace {

// A level panel: twenty locked buttons in level order, each with its lock
// icon as child 0 and bound to its own panel's Level<n> (levels 1 to 10) or
// LevelSelected(n) (11 to 20, which have no handler of their own), on pages
// that its LevelPages turns.
void checkLevelPanel(LayoutCheck& c, LevelSec& panel, GameObject* characterPanel) {
    GameObject* self = &panel.gameObject();
    const std::string role = "level panel " + LayoutCheck::pathOf(self);
    c.activeAtStart(self, false, role);
    c.sameObject(panel.characterSelection.tryGet(), characterPanel, role + "'s characterSelection");
    // The size must be exactly twenty: the loop below uses one index for both this list and the
    // children of `levels`.
    c.require(panel.first.size() == 20, role + " needs twenty level buttons in `first`");
    GameObject* levels = panel.levels.tryGet();
    c.require(levels && levels->childCount() == 20, role + "'s `levels` must hold its twenty buttons");
    LevelPages* pages = self->getComponent<LevelPages>();
    c.require(pages && pages->levels.tryGet() == levels && pages->pageButtons.size() == 2,
              role + " needs its LevelPages over `levels`, with a page button for each of its two pages");
    // The ok() test protects more than speed: if a step above failed, `levels` may be null or
    // short of children, and the body would dereference it.
    for (std::size_t k = 0; c.ok() && k < panel.first.size(); ++k) {
        Button* b = panel.first[k].tryGet();
        const std::string level = role + " button " + std::to_string(k + 1);
        if (!c.require(b != nullptr, level + " is missing")) return;
        // Entry k and child k must be the same object, so list order and child order cannot drift
        // apart. Swapping two buttons in only one of them fails here.
        c.sameObject(&b->gameObject(), &levels->child(static_cast<int>(k)),
                     level + " (levels child " + std::to_string(k) + ")");
        c.require(!b->interactable, level + " must start locked (not interactable)");
        c.minChildren(&b->gameObject(), 1, level);
        // child(0) is read before activeAtStart can return early, so the child count must have
        // held first.
        if (c.ok()) c.activeAtStart(&b->gameObject().child(0), true, level + "'s lock icon (child 0)");
        const int number = static_cast<int>(k) + 1;
        // For k 0 the number is 1 and the handler Level1; for k 9 it is Level10; for k 10 it is
        // LevelSelected with argument 11. The argument is compared only for the shared handler.
        const bool own = number <= 10;
        const std::string handler = own ? "Level" + std::to_string(number) : "LevelSelected";
        // Compares the target with this very panel. bound() matches just the class name, so it
        // would accept a button wired to another character's panel.
        c.require(b->onClick.bound() && b->onClick.method->name == handler && b->onClick.target.tryGetAny() == &panel &&
                      (own || b->onClick.arg == number),
                  fmt::format("{} must be bound to its panel's {}", level,
                              own ? handler : handler + "(" + std::to_string(number) + ")"));
    }
    // Limited to this panel, since a sibling panel's back or page button would otherwise satisfy
    // the step. Page numbers count from 1.
    c.bound("LevelSec", "BackButton", -1, self);
    c.bound("LevelPages", "ShowPage", 1, self);
    c.bound("LevelPages", "ShowPage", 2, self);
    c.require(panel.aud.alive(), role + " needs its audio source");
}

}  // namespace

void checkLevelSelection(LayoutCheck& c) {
    CharacterSelection* chars = c.the<CharacterSelection>("the character panel");
    if (!chars) return;
    GameObject* self = &chars->gameObject();
    c.activeAtStart(self, true, "the character panel");
    c.require(chars->levelSelection.size() == 4, "the character panel needs a level panel for each of four characters");
    // The ok() test keeps the index inside the list when its size was wrong.
    for (int n = 0; c.ok() && n < 4; ++n) {
        LevelSec* panel = c.component<LevelSec>(chars->levelSelection[static_cast<std::size_t>(n)].tryGet(),
                                                "level panel " + std::to_string(n));
        if (!panel) return;
        // Panels 0 to 2 must carry their own index as value, while panel 3 may carry any value
        // from 0 to 2. Panel 2 with value 1 fails; panel 3 with value 1 passes.
        const bool counted = n < 3;
        c.require(counted ? panel->value == n : panel->value >= 0 && panel->value <= 2,
                  "level panel " + std::to_string(n) + " has value " + std::to_string(panel->value));
        checkLevelPanel(c, *panel, self);
        // Each argument needs its own button, 0 included. If the button for 1 is bound with 0
        // instead, the round for panel 0 still passes and the round for panel 1 reports the
        // mismatch.
        c.bound("CharacterSelection", "SelectCharacter", n);
    }
    for (const ObjectRef* popup :
         {&chars->AngrySharkPopup, &chars->HungrySharkPopup, &chars->MonsterSharkPopup, &chars->CrocodilePopup})
        c.require(popup->alive(), "the character panel needs its four popups");
    for (const char* h :
         {"BuyAngryShark", "BuyHungryShark", "BuyMonsterShark", "BuyCrocodile", "CrossButtonClicked", "Back"})
        c.bound("CharacterSelection", h);
    c.activeAtStart(chars->loading.tryGet(), false, "the character panel's loading panel");
    c.buttonsClearOfBottomBanner();  // the main menu's banner stays until a level is picked
}

void checkGameOver(LayoutCheck& c) {
    GameOver* result = c.the<GameOver>("the result screen");
    if (!result) return;
    // The paths below continue from here by child index, so reordering children in the scene
    // breaks them even when every name is kept.
    const std::string root = LayoutCheck::pathOf(&result->gameObject());
    GameObject* win = c.at(root + "/#0/#0", "the win panel (0/0)");
    GameObject* lose = c.at(root + "/#0/#1", "the lose panel (0/1)");
    GameObject* skip = c.at(root + "/#0/#2", "the skip panel (0/2)");
    for (GameObject* panel : {win, lose, skip}) c.activeAtStart(panel, false, "a result panel");
    c.at(root + "/#0/#0/#0/#0", "the star (0/0/0/0)");
    GameObject* next = c.at(root + "/#0/#0/#5", "the next button (0/0/5)");
    // A missing object makes `at` record the mismatch and return null; component then returns
    // early without replacing that message.
    c.component<Text>(c.at(root + "/#0/#2/#7", "the skip text (0/2/7)"), "the skip text (0/2/7)");
    // Both tests are needed: `next` may be null, and a mismatch recorded earlier makes this step
    // pointless.
    if (next && c.ok())
        c.require(next->getComponent<Button>() && next->getComponent<Button>()->onClick.bound() &&
                      next->getComponent<Button>()->onClick.method->name == "Next",
                  "0/0/5, hidden after the last level, must be the Next button");
    // After a win Restart would play the next level too: the card offers
    // the next level and the menu, and no button whose label would lie.
    for (const char* h : {"Next", "MainMenu"}) c.bound("GameOver", h, -1, win);
    // Four searches, each confined to one panel, so a button in the lose panel cannot stand in for
    // one missing from the skip panel.
    for (GameObject* panel : {lose, skip})
        for (const char* h : {"Restart", "MainMenu"}) c.bound("GameOver", h, -1, panel);
    c.component<AudioSource>(&result->gameObject(), "the result screen");
    c.activeAtStart(result->loading.tryGet(), false, "the result screen's loading panel");
}

void checkLevelBoard(LayoutCheck& c) {
    LevelSelection* board = c.the<LevelSelection>("the level board");
    if (!board) return;
    // Without this an empty list would pass, because the loop below would have nothing to check.
    c.require(!board->Levels.empty(), "the board needs its level objects");
    for (std::size_t i = 0; c.ok() && i < board->Levels.size(); ++i) {
        GameObject* level = board->Levels[i].tryGet();
        const std::string role = "board level " + std::to_string(i + 1);
        // A dead reference is reported here as missing, and the two steps after it then return
        // early.
        c.component<col>(level, role);
        c.hasTrigger(level, role);
        c.minChildren(level, 1, role + " (its lock icon is child 0)");
    }
    PointerMarker* follower = c.the<PointerMarker>("the hover marker");
    // A null marker is harmless to the next two steps, as the failed lookup has already made ok()
    // false.
    GameObject* marker = follower ? &follower->gameObject() : nullptr;
    c.tagged(marker, "ttr", "the hover marker");
    c.hasBody(marker, "the hover marker");
    for (const ObjectRef* pick :
         {&board->backButton, &board->nextButton, &board->leftButton, &board->rightButton, &board->lockDialogOkButton})
        c.component<Collider>(pick->tryGet(), "a board object the pointer's ray must hit");
    TextMesh* dialog = board->RaceLeftText.tryGet();
    // The chain matters: the text's object is read only when dialog exists, and children 0 to 2
    // only when there are at least three. minChildren also returns false after any earlier
    // mismatch, which skips the loop.
    if (c.require(dialog != nullptr, "the board needs the lock dialog's text") &&
        c.minChildren(&dialog->gameObject(), 3, "the lock dialog's text"))
        for (int k = 0; k < 3; ++k) c.component<SpriteRenderer>(&dialog->gameObject().child(k), "a lock dialog sprite");
    c.require(board->lockDialog.alive() && board->loading.alive(), "the board needs its lock dialog and loading panel");
    if (c.ok()) c.activeAtStart(board->loading.tryGet(), false, "the board's loading panel");
    Camera* camera = c.the<Camera>("the board camera");
    // The tag is checked on the first camera found, inactive ones included, so a second camera in
    // the scene could be the one examined.
    c.tagged(camera ? &camera->gameObject() : nullptr, "MainCamera", "the board camera");
}

}  // namespace tb::test
