#pragma once
// The menus' only way to the ad manager: the three requests the screens make.
// Kept in one place so the screens read as their behaviour and the ad layer's
// entry points are named once.
namespace tb {
class Component;
}

namespace tb::game {

void requestBannerAd(Component& caller);
void hideBannerAd(Component& caller);
void requestMainMenuAd(Component& caller);  // the interstitial of the main-menu game state

}  // namespace tb::game
