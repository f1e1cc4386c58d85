#pragma once
// The autopilot's way through the screens around the play scene, pressing
// only the buttons a player would press.
#include "autopilot/level_run.h"
#include "autopilot/screen.h"
#include "platform/device/result.h"

namespace tb::autopilot {

// From the start scene to the chosen character's level panel: through the
// main menu (accepting the consent popup, declining the rating prompt) and
// the character panel.
Status reachLevelPanel(Screen& screen, int character);

// From the level panel into the play scene at `level`: by its button where
// the level is unlocked and has one, else by storing "LevelCondition" and
// loading "Level1" as the result screen does.
Status enterLevel(Screen& screen, int level);

// From the result screen into the play scene at `level`, the one after
// `played`: "Next" after a win (where "Next" is hidden, after the last level
// of the panels, the win card has no replay either: the level is stored and
// loaded as `enterLevel` does past the panels' buttons); after a loss,
// storing the level and using "Restart".
Status moveOn(Screen& screen, const LevelResult& played, int level);

}  // namespace tb::autopilot
