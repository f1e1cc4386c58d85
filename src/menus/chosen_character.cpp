#include "menus/chosen_character.h"

#if __has_include("level/UserData.h")
#include "level/UserData.h"

namespace tb::game {
int chosenCharacter() { return UserData::selectedCharater; }
void chooseCharacter(int character) { UserData::selectedCharater = character; }
}  // namespace tb::game

#else
// TODO(level): UserData lands with the play scene's scripts; until then the
// pick lives here, with the same first value and lifetime (the process).
namespace tb::game {
namespace {
int& pickedCharacter() {
    static int picked = kNoCharacterChosen;
    return picked;
}
}  // namespace
int chosenCharacter() { return pickedCharacter(); }
void chooseCharacter(int character) { pickedCharacter() = character; }
}  // namespace tb::game
#endif
