#pragma once
// Optionally shows one randomly chosen object out of a set.
#include "platform/engine/script.h"

#include <vector>

namespace tb::game {

class BabyController : public Script {
public:
    static const char* className() { return "BabyController"; }
    static void describe(ScriptClass<BabyController>& c) {
        c.field("IsbabySitting", &BabyController::IsbabySitting).field("babies", &BabyController::babies);
    }

    bool IsbabySitting = false;
    std::vector<ObjectRef> babies;

    void start() override;
};

}  // namespace tb::game
