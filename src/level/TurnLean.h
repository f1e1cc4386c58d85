#pragma once
// Rolls its object (the predator's model, a child of the steered body) into
// the turns its parent makes, as a swimming animal banks: the steered object
// itself is never touched, so steering and contacts stay as they are.
#include "platform/engine/script.h"

namespace tb::game {

class TurnLean : public Script {
public:
    static const char* className() { return "TurnLean"; }
    static void describe(ScriptClass<TurnLean>& c) {
        c.field("degreesPerTurn", &TurnLean::degreesPerTurn)
            .field("most", &TurnLean::most)
            .field("smoothing", &TurnLean::smoothing);
    }

    float degreesPerTurn = 0.25f;  // roll, degrees, for each degree a second of turn
    float most = 30.0f;            // the steepest roll, degrees
    float smoothing = 6.0f;        // per second

    void lateUpdate() override;
    float roll() const { return roll_; }

private:
    float lastYaw_ = 0.0f;
    bool seen_ = false;
    float roll_ = 0.0f;
};

}  // namespace tb::game
