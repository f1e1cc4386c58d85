#pragma once
// A decorative fish: walks its circuit of waypoints at a constant speed.
#include "platform/engine/script.h"

namespace tb::game {

class Fishes : public Script {
public:
    static const char* className() { return "Fishes"; }
    static void describe(ScriptClass<Fishes>& c);

    ObjectRef wayPoints;
    float speed = 0.5f;
    int i = 0;

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void ActiveAllWayPoints();
};

}  // namespace tb::game
