/*
 * Passes reads and writes straight to UserData's static field and holds no copy.
 */
#include "menus/chosen_character.h"

#include "level/UserData.h"

namespace tb::game {

// Stops the build if the two "none chosen" values drift apart.
static_assert(kNoCharacterChosen == UserData::kNoCharacter);

int chosenCharacter() { return UserData::selectedCharater; }
void chooseCharacter(int character) { UserData::selectedCharater = character; }

}  // namespace tb::game
