#include "menus/ad_requests.h"

#include "ads/AdsManager.h"

namespace tb::game {

// The manager's operations are class-wide: it answers whichever screen asks,
// so the caller is not passed on.
void requestBannerAd(Component&) { AdsManager::ShowBannerAd(); }
void hideBannerAd(Component&) { AdsManager::HideBannerAd(); }
void requestMainMenuAd(Component&) { AdsManager::ShowGameStateAd(eGameStates::MAINMENU); }
bool requestRewardedVideo(Component&, std::function<void()> onWatched) {
    return AdsManager::ShowRewardedVideo(std::move(onWatched));
}

}  // namespace tb::game
