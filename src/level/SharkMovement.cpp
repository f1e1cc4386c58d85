/*
 * Maps held keys to movement actions, one of which runs each frame. The actions are thin wrappers
 * over three helpers: forward travels along the object's own z axis, orbit swings it round a point
 * at its side, and pitch tips its nose without moving it. Each helper scales by the frame time and
 * then names the clip to fade to, so motion and animation change together.
 */
#include "level/SharkMovement.h"

#include <glm/gtc/quaternion.hpp>

namespace tb::game {

void SharkMovement::describe(ScriptClass<SharkMovement>& c) {
    c.method<&SharkMovement::moveFast>("moveFast")
        .method<&SharkMovement::moveSlow>("moveSlow")
        .method<&SharkMovement::moveLeft>("moveLeft")
        .method<&SharkMovement::moveRight>("moveRight")
        .method<&SharkMovement::moveUp>("moveUp")
        .method<&SharkMovement::moveDown>("moveDown")
        .method<&SharkMovement::moveAttack1>("moveAttack1")
        .method<&SharkMovement::moveAttack2>("moveAttack2")
        .method<&SharkMovement::moveAttack3>("moveAttack3");
}

// The first held key in this order wins; exactly one action per frame.
void SharkMovement::update() {
    using Action = void (SharkMovement::*)();
    struct Binding {
        char key;
        Action action;
    };
    // The order is the priority: with 'i' and 'k' both held, moveFast runs and the attack does
    // not.
    static constexpr Binding kKeys[] = {
        {'i', &SharkMovement::moveFast},    {'j', &SharkMovement::moveLeft},    {'l', &SharkMovement::moveRight},
        {'o', &SharkMovement::moveUp},      {'p', &SharkMovement::moveDown},    {'k', &SharkMovement::moveAttack1},
        {'m', &SharkMovement::moveAttack2}, {'n', &SharkMovement::moveAttack3},
    };
    for (const Binding& b : kKeys)
        if (input().getKey(std::string_view(&b.key, 1))) {
            (this->*b.action)();
            return;
        }
    moveSlow();
}

void SharkMovement::forward(float speed, const char* clip) {
    self().translate(glm::vec3(0.0f, 0.0f, speed * deltaTime()), Space::Self);
    self().component<ClipPlayer>().crossFade(clip, kFade);
}

// Around the point kOrbitRadius to one side, about the world's vertical:
// the facing follows the turn.
void SharkMovement::orbit(float side, const char* clip) {
    GameObject& o = self();
    // The pivot lies 2 units to the right for side 1 and to the left for -1.
    const glm::vec3 pivot = o.position() + o.right() * (kOrbitRadius * side);
    // The axis flips along with the pivot's side, so that both turns carry an upright object
    // forwards along its circle, not backwards.
    const glm::vec3 axis = side > 0.0f ? glm::vec3(0, 1, 0) : glm::vec3(0, -1, 0);
    // The speed here is in degrees: at 30 a second a full circle takes 12 s, about 1.05 units of
    // travel each second at radius 2.
    const glm::quat q = glm::angleAxis(glm::radians(n_moveSpeed * deltaTime()), axis);
    o.setPosition(pivot + q * (o.position() - pivot));
    // Multiplying from the left turns about the world's axis; from the right it would be the
    // object's own.
    o.setRotation(q * o.rotation());
    o.component<ClipPlayer>().crossFade(clip, kFade);
}

void SharkMovement::pitch(float degrees, const char* clip) {
    self().rotate(glm::vec3(degrees, 0.0f, 0.0f), Space::Self);
    self().component<ClipPlayer>().crossFade(clip, kFade);
}

void SharkMovement::moveFast() { forward(m_moveSpeed, "FastSwim"); }
void SharkMovement::moveSlow() { forward(moveSpeed, "SlowSwim"); }
void SharkMovement::moveAttack1() { forward(m_moveSpeed, "Attack1"); }
void SharkMovement::moveAttack2() { forward(m_moveSpeed, "Attack2"); }
void SharkMovement::moveAttack3() { forward(m_moveSpeed, "Attack3"); }
void SharkMovement::moveLeft() { orbit(-1.0f, "LT"); }
void SharkMovement::moveRight() { orbit(1.0f, "RT"); }
// m_moveSpeed serves as degrees a second here, 5 by default, not as distance. A negative angle
// about the local x axis raises the nose.
void SharkMovement::moveUp() { pitch(-(m_moveSpeed * deltaTime()), "DiveOut"); }
void SharkMovement::moveDown() { pitch(m_moveSpeed * deltaTime(), "DiveIn"); }

}  // namespace tb::game
