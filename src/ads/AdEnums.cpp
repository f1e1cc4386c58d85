/*
 * Spells each game state as its enumerator through a switch with no default; an unmatched value
 * such as 7 drops past it and gives "7".
 */
#include "ads/AdEnums.h"

namespace tb::game {

std::string gameStateIdentifier(eGameStates state) {
    switch (state) {
        case eGameStates::NONE: return "NONE";
        case eGameStates::MAINMENU: return "MAINMENU";
        case eGameStates::GAMEPLAY: return "GAMEPLAY";
        case eGameStates::GAMEOVER: return "GAMEOVER";
        case eGameStates::INCENTIVE: return "INCENTIVE";
    }
    return std::to_string(static_cast<std::int32_t>(state));
}

}  // namespace tb::game
