/*
 * Keeps the design of levels 1 to 19 as a constant table with one more row for the rest, and looks
 * rows up by level number. The references handed out point at constants, so they stay valid for
 * the whole run. Walking speed comes from separate bands of levels that never read the rows.
 */
#include "level/level_table.h"

namespace tb::game {

namespace {

// For example, drawn(2, 29, 26, 2, 70) gives 1 + (29 - 26 + 1) = 5 draws, with bounds 2, 29, 28,
// 27 and 26.
constexpr LevelRow drawn(int first, int from, int to, int target, int seconds) {
    return LevelRow{false, first, from, to, target, seconds, false};
}
constexpr LevelRow everyone(int target, int seconds) { return LevelRow{true, 0, 0, 0, target, seconds, false}; }

// Level 1's first swimmer is always one of the pool's first two.
constexpr LevelRow kLevels[] = {
    drawn(2, 29, 26, 2, 70),   drawn(30, 29, 23, 3, 75),  drawn(30, 29, 21, 5, 110), drawn(30, 29, 19, 6, 120),
    drawn(30, 29, 14, 7, 130), drawn(30, 29, 9, 10, 170), drawn(30, 29, 7, 12, 210), everyone(14, 205),
    everyone(15, 215),         everyone(16, 220),         everyone(18, 230),         everyone(19, 235),
    everyone(21, 245),         everyone(22, 250),         everyone(24, 255),         everyone(27, 260),
    everyone(28, 255),         everyone(30, 265),         everyone(33, 250),
};
constexpr LevelRow kFinal{true, 0, 0, 0, 35, 270, true};
constexpr int kLevelCount = static_cast<int>(sizeof(kLevels) / sizeof(kLevels[0]));

}  // namespace

const LevelRow& levelRow(int levelCondition) {
    // A row's place is its level number less one, so a row inserted midway renumbers the levels
    // after it.
    if (levelCondition >= 1 && levelCondition <= kLevelCount) return kLevels[levelCondition - 1];
    return kFinal;
}

float swimmerSpeedFactor(int level) {
    if (level >= 5 && level <= 10) return 1.5f;
    if (level >= 11 && level <= 15) return 1.8f;
    if (level >= 16 && level <= 20) return 2.3f;
    if (level >= 21 && level <= 25) return 2.8f;
    if (level >= 26 && level <= 30) return 3.2f;
    if (level >= 31 && level <= 35) return 3.8f;
    if (level >= 36 && level <= 40) return 4.0f;
    return 1.0f;
}

}  // namespace tb::game
