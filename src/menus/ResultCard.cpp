/*
 * Fills the win or loss card from the stored outcome and the level result handed over in the
 * preferences. A win with a believable time is also recorded, and that record supplies the stars
 * and best time shown. start() does this once; update() only keeps the two ways onward from
 * showing together.
 */
#include "menus/ResultCard.h"

#include "level/level_result.h"
#include "menus/chosen_character.h"
#include "menus/star_row.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

namespace tb::game {

namespace {

// Seconds are padded to two digits: 65 gives 1:05.
std::string minutesAndSeconds(int seconds) { return fmt::format("{}:{:02}", seconds / 60, seconds % 60); }

}  // namespace

std::string ResultCard::eatenOf(const LevelResult& r) const {
    return words("result.eaten", {{"eaten", std::to_string(r.eaten)}, {"target", std::to_string(r.target)}});
}

void ResultCard::describe(ScriptClass<ResultCard>& c) {
    c.field("threeStarsLeft", &ResultCard::threeStarsLeft)
        .field("twoStarsLeft", &ResultCard::twoStarsLeft)
        .field("stars", &ResultCard::stars)
        .field("eaten", &ResultCard::eaten)
        .field("timeLeft", &ResultCard::timeLeft)
        .field("best", &ResultCard::best)
        .field("newBest", &ResultCard::newBest)
        .field("lostEaten", &ResultCard::lostEaten)
        .field("next", &ResultCard::next)
        .field("onwards", &ResultCard::onwards)
        .field("earnedColor", &ResultCard::earnedColor)
        .field("missingColor", &ResultCard::missingColor);
}

StarThresholds ResultCard::thresholdsFor(int level) const {
    // Without a table every win earns one star.
    if (threeStarsLeft.empty() || twoStarsLeft.empty() || level < 1) return {INT_MAX, INT_MAX};
    const auto entry = [level](const std::vector<int>& list) {
        // Level 3 reads index 2; with ten entries, level 12 is capped to 10 and reads index 9.
        return list[std::min(static_cast<std::size_t>(level), list.size()) - 1];
    };
    return {entry(threeStarsLeft), entry(twoStarsLeft)};
}

void ResultCard::start() {
    const std::optional<LevelResult> result = readLevelResult(prefs());
    const int outcome = prefs().getInt("Condition");
    if (outcome == 1) {
        // Painted empty first, so a win with no usable result still shows a row without stars.
        paintStarRow(*stars, 0, earnedColor, missingColor);
        if (result) showWin(*result);
    }
    // A loss leaves the level to play as it was: a hand-over of another level is stale.
    if (outcome == 2 && result && result->level == prefs().getInt("LevelCondition")) lostEaten->text = eatenOf(*result);
}

void ResultCard::update() {
    // Follows the next object each frame and switches onwards only when its state differs.
    const bool shown = next && onwards && !next->activeSelf();
    if (onwards && onwards->activeSelf() != shown) onwards->setActive(shown);
}

void ResultCard::showWin(const LevelResult& result) {
    eaten->text = eatenOf(result);
    // The eaten count is already shown; a missing or impossible time ends here, so nothing is
    // recorded for it.
    if (!result.secondsLeft || !possibleSecondsLeft(result.level, *result.secondsLeft)) return;
    const int left = *result.secondsLeft;
    const WinRecord record = recordWin(prefs(), chosenCharacter(), result.level, left, thresholdsFor(result.level));
    engine().savePrefs();  // kept at once, with the counters the win raised
    // Repaints the empty row from start() with the stars of this record.
    paintStarRow(*stars, record.stars, earnedColor, missingColor);
    timeLeft->text = words("result.time_left", {{"time", minutesAndSeconds(left)}});
    if (record.best) best->text = words("result.best", {{"time", minutesAndSeconds(*record.best)}});
    newBest->setActive(record.newBest);
}

}  // namespace tb::game
