#pragma once
// Left-handed play: while the stored "LeftHanded" reads 1, the play screen's
// controls that a thumb works (the stick, the dive button, the cards that
// point at them) stand mirrored, left for right, from the scene start on; the
// on-screen stick then starts on the right half (ui().stickOnRight, set by the
// settings). What stays on the left is there already: pause, the counter.
#include "platform/core/ref.h"
#include "platform/engine/script.h"

#include <vector>

namespace tb::game {

class Handedness : public Script {
public:
    static const char* className() { return "Handedness"; }
    static void describe(ScriptClass<Handedness>& c) { c.field("mirrored", &Handedness::mirrored); }

    static constexpr const char* kLeftHandedKey = "LeftHanded";

    std::vector<ObjectRef> mirrored;  // each with a RectTransform

    void awake() override;

    // 1 stored: left-handed; anything else (absent, a stray value) right-handed.
    static bool leftHanded(const PrefsStore& prefs);
};

}  // namespace tb::game
