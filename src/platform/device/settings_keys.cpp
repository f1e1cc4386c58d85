#include "platform/device/settings.h"
#include "platform/ads/ad_tuning.h"

namespace tb {

// Every setting the engine and the game read, with its default.
void declareSettingKeys(Settings& s) {
    s.declare("frame_time", 1.0 / 60.0, "headless frame time in seconds");
    s.declare("culture", std::string(""), "date-time culture (en-US, en-GB, de-DE, fr-FR); empty: from the locale");
    s.declare("store_id", std::string("com.tidebite.game"), "the app's store identifier for the rating page");
    s.declare("privacy_url", std::string("https://tidebite.example.com/privacy"), "the privacy-policy address");
    s.declare("more_games_url", std::string(""), "the more-games address (empty: refused)");
    s.declare("ads.log", std::string(""), "the ad layer's debug lines: on, off, or empty for the scene's choice");
    declareAdSettings(s);
}

}  // namespace tb
