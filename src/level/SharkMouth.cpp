/*
 * Turns a trigger contact with a tagged swimmer into a bite and carries the level from the last
 * bite to the result scene. Each bite retags the swimmer, hangs it in the mouth, lowers the shared
 * count and stores the progress in the prefs. When the count reaches zero, timed calls take over:
 * the panel appears 1.7 s later, and the next scene loads 2 s after that.
 */
#include "level/SharkMouth.h"

#include "level/BiteEffects.h"
#include "level/GameManager.h"
#include "level/Prey.h"
#include "level/SharkContoller.h"
#include "level/checked.h"
#include "level/level_result.h"
#include "level/time_time.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <string>

namespace tb::game {

void SharkMouth::describe(ScriptClass<SharkMouth>& c) {
    c.field("sharkBody", &SharkMouth::sharkBody)
        .field("empty", &SharkMouth::empty)
        .field("manScreaming", &SharkMouth::manScreaming)
        .field("womenScreaming", &SharkMouth::womenScreaming)
        .field("tempCol", &SharkMouth::tempCol)
        .field("aud", &SharkMouth::aud)
        .field("can", &SharkMouth::can)
        .field("current", &SharkMouth::current);
    c.method<&SharkMouth::InactivePrey>("InactivePrey")
        .method<&SharkMouth::LoadComplete>("LoadComplete")
        .method<&SharkMouth::LoadLevel>("LoadLevel");
}

void SharkMouth::start() {
    aud = self().getComponent<AudioSource>();
    can = withTag(world(), "Canvas").ref();
    // GameManager's counter has to be set by now: it is both the number counted down from and the
    // target stored for the result.
    current = GameManager::currentCounter;
    storeLevelStart(prefs(), prefs().getInt("LevelCondition"), current);
}

void SharkMouth::onTriggerEnter(Collider& other) {
    GameObject& swimmer = other.gameObject();
    const bool man = swimmer.compareTag("Prey Man");
    if (!man && !swimmer.compareTag("Prey Women")) return;  // also "Null": eaten already
    aud->playOneShot(man ? manScreaming : womenScreaming);
    swimmer.child(swimmer.childCount() - 2).setActive(false);
    swimmer.setTag("Null");
    eat(other);
    countBite();
    // Has to follow countBite, which lowers the count: the flag is then true from the winning bite
    // on.
    if (BiteEffects* effects = self().getComponent<BiteEffects>()) effects->bitten(swimmer, current < 1);
}

// The bite's steps on the swimmer; a part it lacks stops the bite there.
void SharkMouth::eat(Collider& collider) {
    GameObject& swimmer = collider.gameObject();
    swimmer.component<Rigidbody>().useGravity = false;
    collider.setEnabled(false);
    sharkBody->component<SharkContoller>().Attack();
    // Into the mouth: from now on it moves with the predator.
    swimmer.setParent(&*empty, true);
    swimmer.child(1).setActive(false);
    swimmer.child(2).setActive(false);
    // Zero is relative to the parent, so the swimmer lands on the mouth's anchor only once
    // setParent has run.
    swimmer.localPosition() = glm::vec3(0.0f);
    Prey& walker = swimmer.component<Prey>();
    walker.DeadCall();
    walker.setEnabled(false);
    swimmer.component<Animator>().setEnabled(false);
    swimmer.child(swimmer.childCount() - 1).setActive(true);
    tempCol = swimmer.ref();
    invoke("InactivePrey", 1.2f);
}

void SharkMouth::countBite() {
    --current;
    Text& remaining = can->child(1).child(0).component<Text>();
    if (current < 1) {
        // A fixed "0" keeps bites past the target from showing a negative count.
        remaining.text = "0";
        invoke("LoadComplete", 1.7f);
    } else {
        remaining.text = std::to_string(current);
    }
    handOverBite();
}

// For the result card: bites after the last one count no further, and the
// time is the countdown's at the bite that won.
void SharkMouth::handOverBite() {
    const int target = GameManager::currentCounter;
    // With a target of 5, a count of 2 gives 3 eaten; an extra bite takes the count to -1, and the
    // resulting 6 is cut to 5.
    storeEaten(prefs(), std::min(target - current, target));
    if (current != 0) return;
    const GameObject& canvas = *can;
    // Leaving here keeps the -1 that storeLevelStart wrote, which readLevelResult takes as no time
    // recorded.
    if (canvas.childCount() <= 2 || canvas.child(2).childCount() == 0) return;
    const time_time* clock = canvas.child(2).child(0).getComponent<time_time>();
    if (!clock) return;
    // A goal of 90 at game time 42.7 leaves 47.3, stored as 47.
    const int left =
        static_cast<int>(clock->goal_time - static_cast<float>(gameTime()));  // cut, as the countdown shows it
    storeWinningBite(prefs(), std::max(left, 0));
}

void SharkMouth::InactivePrey() { tempCol->setActive(false); }

void SharkMouth::LoadComplete() {
    GameObject& panel = can->child(6);
    panel.setActive(true);
    // The same words as ResultBanner's default winText, by which it tells a win from a loss; with
    // that default in use, the two have to change together.
    panel.child(0).child(0).component<Text>().text = "Level Complete";
    invoke("LoadLevel", 2.0f);
}

void SharkMouth::LoadLevel() {
    prefs().setInt("Condition", 1);
    loadingPanelOf(*can).setActive(true);
    scenes().load("GameOver");
}

}  // namespace tb::game
