#pragma once
// One character's level panel: unlocks the levels that character has won its
// way to, starts the chosen level after a short wait, and leads back to the
// character panel (its button) or the main menu (the back key).
#include "platform/audio/audio_source.h"
#include "platform/engine/script.h"
#include "platform/ui/button.h"

#include <vector>

namespace tb::game {

class LevelSec : public Script {
public:
    static const char* className() { return "LevelSec"; }
    static void describe(ScriptClass<LevelSec>& c);

    ObjectRef characterSelection;
    ObjectRef levels;
    ObjectRef loading;
    AudioClipRef clickButton;
    CompRef<AudioSource> aud;
    std::vector<CompRef<Button>> first;
    int value = 0;

    int unlockLevelNum = 0;
    int selectedLevel = 0;

    void onEnable() override;
    void start() override;
    void update() override;

    void Level1() { levelButton(1); }
    void Level2() { levelButton(2); }
    void Level3() { levelButton(3); }
    void Level4() { levelButton(4); }
    void Level5() { levelButton(5); }
    void Level6() { levelButton(6); }
    void Level7() { levelButton(7); }
    void Level8() { levelButton(8); }
    void Level9() { levelButton(9); }
    void Level10() { levelButton(10); }
    void LevelSelected(int level);
    void BackButton();
    void levelunlockadd();

private:
    void ShowAdsDealy();
    void unlockLevels(int num);
    Task LoadLevel();
    void Click();
    void levelButton(int level);
    int ownCount() const;
};

}  // namespace tb::game
