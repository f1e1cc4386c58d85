/*
 * Repaints the star row of each level entry from the stored results whenever the object is
 * enabled, so stars won since the last showing appear without a scene load.
 */
#include "menus/LevelStars.h"

#include "menus/level_stars.h"
#include "menus/star_row.h"

namespace tb::game {

void LevelStars::describe(ScriptClass<LevelStars>& c) {
    c.field("levels", &LevelStars::levels)
        .field("character", &LevelStars::character)
        .field("starsChild", &LevelStars::starsChild)
        .field("earnedColor", &LevelStars::earnedColor)
        .field("missingColor", &LevelStars::missingColor);
}

void LevelStars::onEnable() {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Levels count from 1 and the list from 0, so entry 0 shows the stars of level 1.
        const int stars = storedStars(prefs(), character, static_cast<int>(i) + 1);
        paintStarRow(levels[i]->child(starsChild), stars, earnedColor, missingColor);
    }
}

}  // namespace tb::game
