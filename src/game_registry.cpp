/*
 * Hands the engine's script registry the game's script classes, one add call per type, with the ad
 * scripts going in through a function of their own. Some calls also pass a number that ranks the
 * script against the others within a frame, and several scripts rely on that rank to read values
 * another has just written.
 */
#include "game_registry.h"

#include "platform/core/script_class.h"
#include "state/Loading.h"
#include "menus/PointerMarker.h"
#include "state/SceneLink.h"
#include "level/BabyController.h"
#include "level/Place.h"
#include "level/PlaceDresser.h"
#include "level/BiteEffects.h"
#include "level/CharacterManager.h"
#include "level/CountdownAlarm.h"
#include "level/CoverPanel.h"
#include "level/Fishes.h"
#include "level/GameManager.h"
#include "level/LookAtCamera.h"
#include "level/PreyIndicators.h"
#include "level/TurnLean.h"
#include "level/Prey.h"
#include "level/ResultBanner.h"
#include "level/SharkContoller.h"
#include "level/SharkMouth.h"
#include "level/SharkMovement.h"
#include "level/time_time.h"
#include "ads/ad_scripts.h"
#include "menus/BoardPages.h"
#include "menus/CharacterSelection.h"
#include "menus/DailyRewardVideo.h"
#include "menus/DailyRewardVideoss.h"
#include "menus/GameOver.h"
#include "menus/LevelPages.h"
#include "menus/LevelSec.h"
#include "menus/LevelSelection.h"
#include "menus/LevelStars.h"
#include "menus/PlaceLines.h"
#include "menus/PlaceTiles.h"
#include "menus/ResultCard.h"
#include "menus/col.h"
#include "menus/MainMenu.h"
#include "menus/RewardVideoButton.h"
#include "menus/ControlsHint.h"
#include "menus/PlayerSettings.h"
#include "level/Handedness.h"
#include "menus/SoundVolumes.h"

namespace tb::game {

// A smaller number goes first. Classes added without one must fall after GameManager at -100 and
// before CountdownAlarm at 10, since time_time has no number and sits between them.
void registerGameScripts(ScriptRegistry& r) {
    r.add<Loading>();
    r.add<SceneLink>();
    r.add<SoundVolumes>();
    r.add<PlayerSettings>();
    r.add<ControlsHint>();
    r.add<Handedness>();
    r.add<PointerMarker>(-50);  // follows the pointer before the board reads a press
    r.add<GameManager>(-100);   // its setup feeds the timer's and the mouth's
    r.add<time_time>();
    r.add<SharkMouth>();
    r.add<BiteEffects>();
    // The alarm compares minutes * 60 + seconds with the value it last saw; ahead of the clock,
    // the tick for 0:10 would come a frame after the digits.
    r.add<CountdownAlarm>(10);  // after the clock has set this frame's digits
    r.add<ResultBanner>();
    // Works from onEnable and onDisable, not per frame, so it needs no rank.
    r.add<CoverPanel>();
    r.add<Prey>();
    r.add<Fishes>();
    r.add<SharkContoller>();
    r.add<SharkMovement>();
    r.add<CharacterManager>();
    r.add<LookAtCamera>();
    r.add<TurnLean>();
    r.add<PreyIndicators>(100);  // after the follow camera has placed the view
    r.add<BabyController>();
    r.add<Place>();
    r.add<PlaceDresser>();
    registerAdScripts(r);
    r.add<MainMenu>();
    r.add<LevelSec>();
    // The autopilot addresses handlers by class name, such as "@LevelPages.ShowPage(2)" for level
    // 12, so a rename must reach those strings too.
    r.add<LevelPages>();
    r.add<LevelSelection>();
    r.add<BoardPages>();
    r.add<col>();
    r.add<CharacterSelection>();
    r.add<GameOver>();
    r.add<ResultCard>();
    r.add<PlaceLines>();
    r.add<PlaceTiles>();
    r.add<LevelStars>();
    r.add<DailyRewardVideo>();
    r.add<DailyRewardVideoss>();
    r.add<RewardVideoButton>();
}

}  // namespace tb::game
