#pragma once
// A swimmer: walks its circuit of waypoints, moved only by the root-motion
// step of its animation controller (faster in higher levels); once eaten it
// hides itself 1.7 seconds later.
#include "platform/anim/animator.h"
#include "platform/engine/script.h"

namespace tb::game {

class Prey : public Script {
public:
    static const char* className() { return "Prey"; }
    static void describe(ScriptClass<Prey>& c);

    ObjectRef wayPoints;
    CompRef<Animator> anim;
    int i = 0;

    void start() override;
    void onAnimatorMove() override;
    void onTriggerEnter(Collider& other) override;
    void ActiveAllWayPoints();
    void Dead();
    void DeadCall();

private:
    // "LevelCondition" does not change during play: read once at start.
    float speedFactor_ = 1.0f;
    AnimParam speed_{"Speed"};  // read every frame
};

}  // namespace tb::game
