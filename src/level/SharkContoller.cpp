/*
 * Steers the predator: each fixed step turns the input axes into a swim flag, a direction of
 * travel and a yaw, and the animator callback turns a speed parameter into movement along the
 * object's own z axis. The height is eased separately in update(). Leaving the "Boundary" trigger
 * blocks swimming and schedules a return to the last stored position. start() must run first,
 * since it fetches the animator the other callbacks use.
 */
#include "level/SharkContoller.h"

#include "level/UserData.h"
#include "platform/physics/collider.h"

#include <algorithm>

namespace tb::game {

void SharkContoller::describe(ScriptClass<SharkContoller>& c) {
    c.field("particle", &SharkContoller::particle)
        .field("underWaterImage", &SharkContoller::underWaterImage)
        .field("attackImage", &SharkContoller::attackImage)
        .field("underWaterButton", &SharkContoller::underWaterButton)
        .field("rotationSpeed", &SharkContoller::rotationSpeed)
        .field("smoothing", &SharkContoller::smoothing)
        .field("anim", &SharkContoller::anim)
        .field("lastStablePosition", &SharkContoller::lastStablePosition)
        .field("flagDirection", &SharkContoller::flagDirection)
        .field("swimable", &SharkContoller::swimable)
        .field("underWater", &SharkContoller::underWater);
    c.method<&SharkContoller::Attack>("Attack")
        .method<&SharkContoller::UnderWaterButton>("UnderWaterButton")
        .method<&SharkContoller::BackToSwimArea>("BackToSwimArea");
}

float SharkContoller::forwardFactor(int character) { return character == 3 ? 5.5f : 2.5f; }

void SharkContoller::start() {
    device().setSleepTimeout(Device::kSleepNever);
    anim = self().getComponent<Animator>();
}

void SharkContoller::fixedUpdate() {
    swim();
    turn();
}

// Both thresholds are strict: 0.3 itself counts as centred.
void SharkContoller::swim() {
    const float v = input().axis("Vertical");
    if (v > kDeadZone && swimable) {
        particle->setActive(true);
        anim->setBool(swim_, true);
        flagDirection = true;
    } else if (v < -kDeadZone && swimable) {
        anim->setBool(swim_, true);
        flagDirection = false;
    } else {
        anim->setBool(swim_, false);  // the direction of travel is kept
    }
}

// Not tied to swimable, so the heading can still change while swimming is blocked.
void SharkContoller::turn() {
    const float h = input().axis("Horizontal");
    const float step = rotationSpeed * deltaTime();
    if (h > kDeadZone)
        self().rotate(glm::vec3(0.0f, step, 0.0f), Space::Self);
    else if (h < -kDeadZone)
        self().rotate(glm::vec3(0.0f, -step, 0.0f), Space::Self);
}

// Pulls any vertical part of the travel back to the chosen height.
void SharkContoller::update() {
    // The keyboard's and the pad's dive button, while the game runs.
    if (timeScale() > 0.0f && (input().getKeyDown("shift") || input().getKeyDown(Input::kPadA))) UnderWaterButton();
    const float target = underWater ? kUnderWaterHeight : kSurfaceHeight;
    // The share of the remaining gap closed this frame: smoothing 5 at 0.02 s gives 0.1. The cap
    // at 1 makes a long frame land on the target instead of overshooting it.
    const float t = std::clamp(deltaTime() * smoothing, 0.0f, 1.0f);
    float& y = self().localPosition().y;
    y = y + (target - y) * t;
}

// The controller's own root motion is never applied: this is the only travel.
void SharkContoller::onAnimatorMove() {
    // The spelling must match the controller's state name exactly, or bites would travel at the
    // swimming speed parameter.
    const bool biting = anim->currentStateName() == "Attack Biteing";
    const float s = anim->getFloat(biting ? speed1_ : speed_);
    const float dt = deltaTime();
    // Only forward travel is scaled by character: with s = 2, character 3 covers 11 units a second
    // forwards but 2 backwards.
    if (flagDirection)
        self().translate(glm::vec3(0.0f, 0.0f, s * dt * forwardFactor(UserData::selectedCharater)), Space::Self);
    else
        self().translate(glm::vec3(0.0f, 0.0f, -s * dt), Space::Self);
}

void SharkContoller::onTriggerEnter(Collider& other) {
    if (other.gameObject().name() == "Boundary") swimable = true;
}

void SharkContoller::onTriggerExit(Collider& other) {
    const std::string& volume = other.gameObject().name();
    // Stored as a local position because BackToSwimArea writes it back as one.
    if (volume == "Exit Boundary") lastStablePosition = self().localPosition();
    if (volume == "Boundary") {
        swimable = false;
        invoke("BackToSwimArea", kReturnDelay);  // never cancelled: each exit has its own return
    }
}

// Leaves swimable false; only entering "Boundary" again sets it. The stored height comes back too,
// and update() then eases it to the chosen one.
void SharkContoller::BackToSwimArea() { self().localPosition() = lastStablePosition; }

void SharkContoller::UnderWaterButton() {
    underWater = !underWater;
    Image& icon = underWaterButton->component<Image>();
    icon.overrideSprite = underWater ? underWaterImage : attackImage;
    // Comes after the sprite change so that the size is taken from the new icon.
    icon.setNativeSize();
}

void SharkContoller::Attack() { anim->setTrigger(attack_); }

}  // namespace tb::game
