#pragma once
// Each character's own count of unlocked levels lives under its own key.
#include <climits>
#include <string_view>

namespace tb::game {

// The count key of character 0, 1 or 2; empty for any other character.
std::string_view unlockKeyOf(int character);

// A stored count one higher; a count already at the top (an edited save)
// stays there instead of wrapping negative.
constexpr int raisedByOne(int count) { return count == INT_MAX ? count : count + 1; }

inline constexpr std::string_view kUnlockKeys[] = {"UnlockedLevel", "UnlockedLevelM", "UnlockedLevelC"};

}  // namespace tb::game
