/*
 * Faces waypoint i at the start, then moves forward along its own axis each frame. Trigger hits on
 * tagged waypoints go to advanceCircuit together with the index i; when that returns true, the
 * whole circuit is shown again two seconds later.
 */
#include "level/Fishes.h"

#include "level/local_move.h"
#include "level/waypoint_circuit.h"
#include "platform/physics/collider.h"

namespace tb::game {

void Fishes::describe(ScriptClass<Fishes>& c) {
    c.field("wayPoints", &Fishes::wayPoints).field("speed", &Fishes::speed).field("i", &Fishes::i);
    c.method<&Fishes::ActiveAllWayPoints>("ActiveAllWayPoints");
}

void Fishes::start() { self().lookAt(wayPoints->child(i).position()); }

void Fishes::update() { moveAlongOwnAxes(self(), glm::vec3(0.0f, 0.0f, speed * deltaTime())); }

void Fishes::onTriggerEnter(Collider& other) {
    GameObject& reached = other.gameObject();
    if (!reached.compareTag("Fishes WayPoints")) return;
    if (advanceCircuit(self(), *wayPoints, reached, i)) invoke("ActiveAllWayPoints", 2.0f);
}

void Fishes::ActiveAllWayPoints() { showAllWayPoints(*wayPoints); }

}  // namespace tb::game
