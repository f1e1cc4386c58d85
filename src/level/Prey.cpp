/*
 * Faces waypoint i at the start and walks in onAnimatorMove, at a pace set by the animator and the
 * stored level. Tagged waypoint hits pass i to advanceCircuit, and a true result shows the circuit
 * again two seconds later.
 */
#include "level/Prey.h"

#include "level/level_table.h"
#include "level/local_move.h"
#include "level/waypoint_circuit.h"
#include "platform/physics/collider.h"

namespace tb::game {

void Prey::describe(ScriptClass<Prey>& c) {
    c.field("wayPoints", &Prey::wayPoints).field("anim", &Prey::anim).field("i", &Prey::i);
    c.method<&Prey::ActiveAllWayPoints>("ActiveAllWayPoints")
        .method<&Prey::Dead>("Dead")
        .method<&Prey::DeadCall>("DeadCall");
}

void Prey::start() {
    anim = self().getComponent<Animator>();
    speedFactor_ = swimmerSpeedFactor(prefs().getInt("LevelCondition"));
    self().lookAt(wayPoints->child(i).position());
}

void Prey::onAnimatorMove() {
    // A Speed of 2.0 with a factor of 1.5 over a 0.02-second frame gives a step of 0.06.
    const float distance = anim->getFloat(speed_) * deltaTime() * speedFactor_;
    moveAlongOwnAxes(self(), glm::vec3(0.0f, 0.0f, distance));
}

void Prey::onTriggerEnter(Collider& other) {
    GameObject& reached = other.gameObject();
    if (!reached.compareTag("Way Points")) return;
    if (advanceCircuit(self(), *wayPoints, reached, i)) invoke("ActiveAllWayPoints", 2.0f);
}

void Prey::ActiveAllWayPoints() { showAllWayPoints(*wayPoints); }

// The swimmer stays active until Dead runs, which leaves BiteEffects time to twist it.
void Prey::DeadCall() { invoke("Dead", 1.7f); }

void Prey::Dead() { self().setActive(false); }

}  // namespace tb::game
