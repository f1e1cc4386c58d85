/*
 * Grades a win by its seconds left and keeps the results in the prefs store. recordWin turns away
 * impossible times, grades the rest, then writes only what beats the values storedStars and
 * storedBest read back. Both sides build their keys with the same helpers.
 */
#include "menus/level_stars.h"

#include "level/level_table.h"
#include "platform/prefs/prefs_store.h"

#include <fmt/format.h>

#include <algorithm>

namespace tb::game {

namespace {

bool keepsRecords(int character) { return character >= 0 && character < kCharactersWithRecords; }

}  // namespace

int starsFor(int secondsLeft, const StarThresholds& thresholds) {
    if (secondsLeft >= thresholds.threeStars) return 3;
    if (secondsLeft >= thresholds.twoStars) return 2;
    return 1;
}

bool possibleSecondsLeft(int level, int secondsLeft) {
    // Testing the level first keeps levelRow from being asked for one below 1.
    return level >= 1 && secondsLeft >= 0 && secondsLeft <= levelRow(level).timeLimit;
}

std::string starsKey(int character, int level) {
    return fmt::format("Stars_{}_{}", character, std::min(level, kFirstAlikeLevel));
}
std::string bestKey(int character, int level) {
    return fmt::format("Best_{}_{}", character, std::min(level, kFirstAlikeLevel));
}

int storedStars(const PrefsStore& prefs, int character, int level) {
    const int stars = prefs.getInt(starsKey(character, level));
    return stars >= 1 && stars <= kMostStars ? stars : 0;
}

std::optional<int> storedBest(const PrefsStore& prefs, int character, int level) {
    // A missing key reads as -1, which fails the range check, so a stored 0 still counts as a
    // best.
    const int best = prefs.getInt(bestKey(character, level), -1);
    if (!possibleSecondsLeft(level, best)) return std::nullopt;
    return best;
}

WinRecord recordWin(PrefsStore& prefs, int character, int level, int secondsLeft, const StarThresholds& thresholds) {
    WinRecord record;
    if (!possibleSecondsLeft(level, secondsLeft)) return record;
    record.stars = starsFor(secondsLeft, thresholds);
    // Stars are already graded here, so a character without records still gets them, with nothing
    // written.
    if (!keepsRecords(character)) return record;
    if (record.stars > storedStars(prefs, character, level)) prefs.setInt(starsKey(character, level), record.stars);
    const std::optional<int> before = storedBest(prefs, character, level);
    // With 12 stored, another 12 changes nothing and 13 replaces it.
    record.newBest = !before || secondsLeft > *before;
    if (record.newBest) prefs.setInt(bestKey(character, level), secondsLeft);
    record.best = record.newBest ? secondsLeft : *before;
    return record;
}

}  // namespace tb::game
