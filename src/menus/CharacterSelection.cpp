/*
 * Takes the player from a picked character to that character's level panel by storing the choice,
 * showing the one panel and hiding this one. The popup methods only animate their objects and
 * touch neither the choice nor the panels. There are two ways to the main menu: the back key loads
 * it at once, while the Back button shows the loading panel and leaves the load to a delayed task.
 */
#include "menus/CharacterSelection.h"

#include "menus/chosen_character.h"
#include "platform/ui/scale_tween.h"

namespace tb::game {

void CharacterSelection::describe(ScriptClass<CharacterSelection>& c) {
    c.field("levelSelection", &CharacterSelection::levelSelection)
        .field("loading", &CharacterSelection::loading)
        .field("aud", &CharacterSelection::aud)
        .field("clickButton", &CharacterSelection::clickButton)
        .field("AngrySharkPopup", &CharacterSelection::AngrySharkPopup)
        .field("HungrySharkPopup", &CharacterSelection::HungrySharkPopup)
        .field("MonsterSharkPopup", &CharacterSelection::MonsterSharkPopup)
        .field("CrocodilePopup", &CharacterSelection::CrocodilePopup);
    c.method<&CharacterSelection::SelectCharacter>("SelectCharacter")
        .method<&CharacterSelection::BuyAngryShark>("BuyAngryShark")
        .method<&CharacterSelection::BuyHungryShark>("BuyHungryShark")
        .method<&CharacterSelection::BuyMonsterShark>("BuyMonsterShark")
        .method<&CharacterSelection::BuyCrocodile>("BuyCrocodile")
        .method<&CharacterSelection::CrossButtonClicked>("CrossButtonClicked")
        .method<&CharacterSelection::Back>("Back");
    c.task<&CharacterSelection::LoadMain>("LoadMain");
}

void CharacterSelection::update() {
    if (input().backKeyDown()) scenes().load("MainMenu");
}

void CharacterSelection::SelectCharacter(int character) {
    Click();
    log().infof("Character no  {}", character);
    // Stored before the new panel is shown, so whatever runs on its activation already finds the
    // new choice.
    chooseCharacter(character);
    // A button bound to a number without a panel must not strand the player:
    // the pick stands, but this panel stays up.
    if (character < 0 || character >= static_cast<int>(levelSelection.size())) {
        log().errorf("character {} has no level panel ({} panels)", character, levelSelection.size());
        return;
    }
    // Characters count from 0 here, so character 2 opens the third entry; the order of
    // levelSelection must follow the character numbers.
    levelSelection[static_cast<std::size_t>(character)]->setActive(true);
    self().setActive(false);
}

// Shrinks to nothing in half a second at an even rate. The object is not deactivated here, so
// showing it again takes a new scale as well.
void CharacterSelection::shrinkAway(GameObject& popup) { tweenScale(popup, glm::vec3(0.0f), 0.5f, Ease::Linear); }

void CharacterSelection::BuyAngryShark() { shrinkAway(*AngrySharkPopup); }
void CharacterSelection::BuyHungryShark() { shrinkAway(*HungrySharkPopup); }
void CharacterSelection::BuyMonsterShark() { shrinkAway(*MonsterSharkPopup); }
void CharacterSelection::BuyCrocodile() { shrinkAway(*CrocodilePopup); }

// Shrinks all four without asking which one is open, so one close button can serve each popup and
// all four references must be set.
void CharacterSelection::CrossButtonClicked() {
    BuyAngryShark();
    BuyHungryShark();
    BuyMonsterShark();
    BuyCrocodile();
}

void CharacterSelection::Back() {
    Click();
    loading->setActive(true);
    // The wait runs as a task so that frames go on and the loading panel can be seen; the back key
    // still works meanwhile.
    startTask(&CharacterSelection::LoadMain);
}

Task CharacterSelection::LoadMain() {
    co_await waitSeconds(2.0f);
    scenes().load("MainMenu");
}

void CharacterSelection::Click() { aud->playOneShot(clickButton); }

}  // namespace tb::game
