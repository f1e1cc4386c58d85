#pragma once
// A panel that covers the play (the pause card): while it shows, the HUD's
// loose cards (the first-run help) step out of its way, and they come back
// as they were when it goes. Only the groups' own activity changes: each
// card inside keeps its state, so the help goes on where it was.
#include "platform/engine/script.h"

#include <vector>

namespace tb::game {

class CoverPanel : public Script {
public:
    static const char* className() { return "CoverPanel"; }
    static void describe(ScriptClass<CoverPanel>& c) { c.field("covers", &CoverPanel::covers); }

    std::vector<ObjectRef> covers;  // groups hidden while the panel shows

    void onEnable() override;
    void onDisable() override;

private:
    std::vector<ObjectRef> hidden_;  // the ones this panel hid, to show again
};

}  // namespace tb::game
