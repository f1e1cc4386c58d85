#include "menus/ad_requests.h"

#include "platform/core/component.h"

namespace tb::game {

// TODO(ads): call AdsManager::ShowBannerAd / HideBannerAd /
// ShowGameStateAd(eGameStates::MAINMENU) once src/ads/ lands; until then the
// requests go nowhere.
void requestBannerAd(Component& caller) { (void)caller; }
void hideBannerAd(Component& caller) { (void)caller; }
void requestMainMenuAd(Component& caller) { (void)caller; }

}  // namespace tb::game
