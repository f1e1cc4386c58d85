#pragma once
// How a stand-in network behaves, from the settings under its prefix
// ("ads.first" or "ads.second", declared with every other setting in
// platform/device/settings_keys.cpp): how long a load takes, how often it
// fills, how long a shown ad plays, and how it paces its full-screen cards. Read at every request, so a changed
// setting takes effect at once.
#include <string>

namespace tb {
class Settings;
}

namespace tb::sdk {

struct AdTuning {
    double delayMin = 0.5;
    double delayMax = 1.5;
    double fillRate = 1.0;  // 0: never fills, 1: always
    double showTime = 3.0;  // seconds a shown interstitial or video plays
    double pacing = 0.0;    // seconds after its last card before a full-screen load completes; 0: no pacing
};

AdTuning readAdTuning(const Settings& settings, const std::string& prefix);

}  // namespace tb::sdk
