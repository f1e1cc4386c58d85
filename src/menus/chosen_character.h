#pragma once
// The character picked in this run, as the play scene's UserData keeps it.
// The menus reach it only through here.
namespace tb::game {

inline constexpr int kNoCharacterChosen = 10;

int chosenCharacter();
void chooseCharacter(int character);

}  // namespace tb::game
