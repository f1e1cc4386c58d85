#include "game_registry.h"

#include "platform/core/script_class.h"
#include "state/Loading.h"
#include "ads/ad_scripts.h"
#include "menus/CharacterSelection.h"
#include "menus/DailyRewardVideo.h"
#include "menus/DailyRewardVideoss.h"
#include "menus/GameOver.h"
#include "menus/LevelSec.h"
#include "menus/MainMenu.h"

namespace tb::game {

void registerGameScripts(ScriptRegistry& r) {
    r.add<Loading>();
    registerAdScripts(r);
    r.add<MainMenu>();
    r.add<LevelSec>();
    r.add<CharacterSelection>();
    r.add<GameOver>();
    r.add<DailyRewardVideo>();
    r.add<DailyRewardVideoss>();
}

}  // namespace tb::game
