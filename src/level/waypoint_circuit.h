#pragma once
// The circuit step that swimmers and fish share: at a waypoint contact the
// waypoint is hidden and the walker heads for the next one; after the last
// it heads for the first again.
#include "platform/core/object.h"

namespace tb::game {

// Returns whether the circuit was completed (the caller then schedules the
// re-show of every waypoint).
inline bool advanceCircuit(GameObject& walker, GameObject& wayPoints, GameObject& reached, int& index) {
    reached.setActive(false);
    bool completed = false;
    if (index < wayPoints.childCount() - 1) {
        ++index;
    } else {
        wayPoints.child(0).setActive(true);
        completed = true;
        index = 0;
    }
    walker.lookAt(wayPoints.child(index).position());
    return completed;
}

inline void showAllWayPoints(GameObject& wayPoints) {
    for (int k = 0; k < wayPoints.childCount(); ++k) wayPoints.child(k).setActive(true);
}

}  // namespace tb::game
