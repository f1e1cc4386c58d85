#pragma once
// Each character's own count of unlocked levels lives under its own key.
#include <string_view>

namespace tb::game {

// The count key of character 0, 1 or 2; empty for any other character.
std::string_view unlockKeyOf(int character);

inline constexpr std::string_view kUnlockKeys[] = {"UnlockedLevel", "UnlockedLevelM", "UnlockedLevelC"};

}  // namespace tb::game
