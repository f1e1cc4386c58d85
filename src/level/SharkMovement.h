#pragma once
// A second, simpler way to drive a predator model: nine actions that each
// move or turn it by one frame's worth and cross-fade its clip player to the
// matching clip. Every frame one action runs from the held keys, the slow
// swim when none is held.
#include "platform/anim/clip_player.h"
#include "platform/engine/script.h"

namespace tb::game {

class SharkMovement : public Script {
public:
    static constexpr float kFade = 0.2f;
    static constexpr float kOrbitRadius = 2.0f;

    static const char* className() { return "SharkMovement"; }
    static void describe(ScriptClass<SharkMovement>& c);

    void update() override;

    void moveFast();
    void moveSlow();
    void moveLeft();
    void moveRight();
    void moveUp();
    void moveDown();
    void moveAttack1();
    void moveAttack2();
    void moveAttack3();

private:
    void forward(float speed, const char* clip);
    void orbit(float side, const char* clip);
    void pitch(float degrees, const char* clip);

    float m_moveSpeed = 5.0f;
    float n_moveSpeed = 30.0f;
    float moveSpeed = 0.5f;
};

}  // namespace tb::game
