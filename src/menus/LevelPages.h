#pragma once
// Beside a level panel: its level buttons on pages of `perPage`, one page on
// show at a time. The panel opens at the page of the last level unlocked
// (so a player past level 10 finds their next level at once), and each
// page shows its own button to turn to the other page.
#include "platform/audio/audio_source.h"
#include "platform/engine/script.h"

#include <vector>

namespace tb::game {

class LevelPages : public Script {
public:
    static const char* className() { return "LevelPages"; }
    static void describe(ScriptClass<LevelPages>& c);

    ObjectRef levels;  // the panel's buttons in level order, as the panel unlocks them
    int perPage = 10;
    std::vector<ObjectRef> pageButtons;  // element i is shown while page i + 1 is
    CompRef<AudioSource> aud;
    AudioClipRef clickButton;

    int page = 1;

    // Runs after the panel's own unlocking (it stands below it on the object).
    void onEnable() override;
    void ShowPage(int number);  // a page button's handler: with the click

private:
    void show(int number);
    int pageOfLastUnlocked() const;
};

}  // namespace tb::game
