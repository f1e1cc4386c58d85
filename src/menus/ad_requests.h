#pragma once
// The menus' only way to the ad manager: the requests the screens make.
// Kept in one place so the screens read as their behaviour and the ad layer's
// entry points are named once.
#include <functional>

namespace tb {
class Component;
}

namespace tb::game {

void requestBannerAd(Component& caller);
void hideBannerAd(Component& caller);
void requestMainMenuAd(Component& caller);  // the interstitial of the main-menu game state
// A reward button's video; false when none came on screen. `onWatched` runs
// once if it is watched to its end.
bool requestRewardedVideo(Component& caller, std::function<void()> onWatched);

}  // namespace tb::game
