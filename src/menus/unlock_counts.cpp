/*
 * Checks the range before indexing, so -1 or 3 gives an empty view.
 */
#include "menus/unlock_counts.h"

namespace tb::game {

std::string_view unlockKeyOf(int character) {
    if (character < 0 || character >= static_cast<int>(std::size(kUnlockKeys))) return {};
    return kUnlockKeys[character];
}

}  // namespace tb::game
