#pragma once
// The character panel: the pick opens that character's level panel; four
// popups close by shrinking; Back returns to the main menu after a wait,
// which the back key overtakes.
#include "platform/audio/audio_source.h"
#include "platform/engine/script.h"

#include <vector>

namespace tb::game {

class CharacterSelection : public Script {
public:
    static const char* className() { return "CharacterSelection"; }
    static void describe(ScriptClass<CharacterSelection>& c);

    std::vector<ObjectRef> levelSelection;
    ObjectRef loading;
    CompRef<AudioSource> aud;
    AudioClipRef clickButton;
    ObjectRef AngrySharkPopup;
    ObjectRef HungrySharkPopup;
    ObjectRef MonsterSharkPopup;
    ObjectRef CrocodilePopup;

    void update() override;

    void SelectCharacter(int character);
    void BuyAngryShark();
    void BuyHungryShark();
    void BuyMonsterShark();
    void BuyCrocodile();
    void CrossButtonClicked();
    void Back();

private:
    Task LoadMain();
    void Click();
    static void shrinkAway(GameObject& popup);
};

}  // namespace tb::game
