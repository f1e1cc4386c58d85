#pragma once
// The autopilot's way through the screens around the play scene, pressing
// only the buttons a player would press.
#include "autopilot/level_run.h"
#include "autopilot/screen.h"
#include "platform/device/result.h"

namespace tb::autopilot {

// From the start scene to the chosen character's level panel: through the
// main menu (accepting the consent popup, declining the rating prompt) and
// the character panel. The wins before `firstLevel` are taken as played:
// the count of levels the panel opens for that character is raised to it
// through the store, so its button is open.
Status reachLevelPanel(Screen& screen, int character, int firstLevel);

// From the level panel into the play scene at `level`: by its button,
// turning to its page first; past the panels' last level, by storing
// "LevelCondition" and loading "Level1" as the result screen does.
Status enterLevel(Screen& screen, int level);

// From the result screen into the play scene at `level`, the one after
// `played`: the win card's way on after a win; after a loss, storing the
// level and using "Restart".
Status moveOn(Screen& screen, const LevelResult& played, int level);

}  // namespace tb::autopilot
