#include "platform/ads/ad_tuning.h"

#include "platform/device/settings.h"

#include <algorithm>
#include <cmath>

namespace tb {

namespace {

void declareNetwork(Settings& s, const std::string& prefix, const char* which) {
    s.declare(prefix + ".delay_min", 0.5, std::string("shortest load time of the ") + which + " ad network, seconds");
    s.declare(prefix + ".delay_max", 1.5, std::string("longest load time of the ") + which + " ad network, seconds");
    s.declare(prefix + ".fill_rate", 1.0, std::string("share of the ") + which + " ad network's loads that fill (0 to 1)");
    s.declare(prefix + ".show_time", 3.0,
              std::string("seconds a shown ad of the ") + which + " ad network plays (headless: then closes itself)");
}

double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

void declareAdSettings(Settings& s) {
    declareNetwork(s, "ads.first", "first");
    declareNetwork(s, "ads.second", "second");
    s.declare("ads.first.initialized", true, "whether the first ad network reports itself initialised");
    s.declare("ads.first.app_id", std::string(""), "the app's identifier on the first ad network");
    s.declare("ads.first.app_signature", std::string(""), "the app's signature on the first ad network");
}

}  // namespace tb

namespace tb::sdk {

AdTuning readAdTuning(const Settings& settings, const std::string& prefix) {
    AdTuning t;
    t.delayMin = std::max(0.0, finiteOr(settings.getFloat(prefix + ".delay_min"), t.delayMin));
    t.delayMax = std::max(t.delayMin, finiteOr(settings.getFloat(prefix + ".delay_max"), t.delayMax));
    t.fillRate = std::clamp(finiteOr(settings.getFloat(prefix + ".fill_rate"), t.fillRate), 0.0, 1.0);
    t.showTime = std::max(0.0, finiteOr(settings.getFloat(prefix + ".show_time"), t.showTime));
    return t;
}

}  // namespace tb::sdk
