/*
 * Reads one network's ad settings into an AdTuning, replacing a non-finite value with that field's
 * default and forcing the rest into ranges the load and show code can use.
 */
#include "platform/ads/ad_tuning.h"

#include "platform/device/settings.h"

#include <algorithm>
#include <cmath>

namespace tb::sdk {

namespace {
double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

AdTuning readAdTuning(const Settings& settings, const std::string& prefix) {
    AdTuning t;
    t.delayMin = std::max(0.0, finiteOr(settings.getFloat(prefix + ".delay_min"), t.delayMin));
    // Needs delayMin settled first: a minimum of 2 with a maximum of 1 gives 2 to 2.
    t.delayMax = std::max(t.delayMin, finiteOr(settings.getFloat(prefix + ".delay_max"), t.delayMax));
    t.fillRate = std::clamp(finiteOr(settings.getFloat(prefix + ".fill_rate"), t.fillRate), 0.0, 1.0);
    t.showTime = std::max(0.0, finiteOr(settings.getFloat(prefix + ".show_time"), t.showTime));
    t.pacing = std::max(0.0, finiteOr(settings.getFloat(prefix + ".pacing"), t.pacing));
    return t;
}

}  // namespace tb::sdk
