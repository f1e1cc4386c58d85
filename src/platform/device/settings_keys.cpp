#include "platform/device/settings.h"

namespace tb {

namespace {

// The stand-in ad networks' behaviour, so a player or a test can run with full
// fill, no fill or slow fill.
void declareAdNetwork(Settings& s, const std::string& prefix, const char* which) {
    constexpr double kDay = 86400;  // longer is a typing slip, not a slow network
    s.declareNumber(prefix + ".delay_min", 0.5, 0, kDay,
                    std::string("shortest load time of the ") + which + " ad network, seconds");
    s.declareNumber(prefix + ".delay_max", 1.5, 0, kDay,
                    std::string("longest load time of the ") + which + " ad network, seconds");
    s.declareOrdered(prefix + ".delay_min", prefix + ".delay_max");
    s.declareNumber(prefix + ".fill_rate", 1.0, 0, 1,
                    std::string("share of the ") + which + " ad network's loads that fill (0 to 1)");
    // Two networks at this pace show at most one full-screen card a minute
    // between them, about four in a five-minute session.
    s.declareNumber(prefix + ".pacing", 150, 0, kDay,
                    std::string("seconds after a full-screen card of the ") + which +
                        " ad network went away before its next interstitial or video load completes (0: no pacing)");
    s.declare(prefix + ".show_time", 3.0,
              std::string("seconds a shown ad of the ") + which + " ad network plays (headless: then closes itself)");
}

}  // namespace

// Every setting the engine and the game read, with its default.
void declareSettingKeys(Settings& s) {
    s.declare("frame_time", 1.0 / 60.0, "headless frame time in seconds");
    s.declare("culture", std::string(""), "date-time culture (en-US, en-GB, de-DE, fr-FR); empty: from the locale");
    s.declare("language", std::string(""),
              "the language of the texts (en, de, fr, es: a file of assets/texts); empty: the player's choice on the "
              "settings panel, else the system's");
    s.declare("template_object_limit", std::int64_t{100000},
              "most objects a scene's templates may make; past it the scene does not load");
    s.declare("store_id", std::string("com.tidebite.game"),
              "the app's store identifier: Rate opens its store page (https on a desktop and in a browser)");
    s.declare("privacy_url", std::string("https://tidebite.example.com/privacy"), "the privacy-policy address");
    s.declare("more_games_url", std::string(""),
              "the more-games address (empty: the main menu shows no More Games button)");
    s.declare("camera_shake", true, "whether a bite shakes the camera");
    s.declare("vibration", true, "whether a bite makes a phone vibrate");
    s.declare("ads.log", std::string(""), "the ad layer's debug lines: on, off, or empty for the scene's choice");
    declareAdNetwork(s, "ads.first", "first");
    declareAdNetwork(s, "ads.second", "second");
    s.declare("ads.first.initialized", true, "whether the first ad network reports itself initialised");
    s.declare("ads.first.app_id", std::string(""), "the app's identifier on the first ad network");
    s.declare("ads.first.app_signature", std::string(""), "the app's signature on the first ad network");
}

}  // namespace tb
