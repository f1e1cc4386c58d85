#pragma once
// The ad layer's vocabulary. Values are fixed: scene files store them as
// integers, and the log prints some by identifier, some by display name.
#include <cstdint>
#include <string>

namespace tb::game {

enum class eGameStates : std::int32_t { NONE = 0, MAINMENU = 1, GAMEPLAY = 2, GAMEOVER = 3, INCENTIVE = 4 };

enum class eAdsNetwork : std::int32_t {
    NONE = 0,
    ADMOB = 1,
    CHARTBOOST = 2,
    HEYZAP = 3,
    APPLOVIN = 4,
    REVMOB = 5,
    PELMORAADS = 6,
    FACEBOOK = 7,
};

enum class eAdsNetworkType : std::int32_t { MONETIZATION = 0, CROSSPROMO = 1 };

enum class eAdsType : std::int32_t { BANNER = 0, INTERSTITIAL = 1, VIDEO = 2 };

enum class eBannerAdPosition : std::int32_t { TOP = 0, BOTTOM = 1 };

// The enumerator as written ("MAINMENU"); a value outside the enumeration
// prints as its number.
std::string gameStateIdentifier(eGameStates state);

}  // namespace tb::game
