#pragma once
// Shared by the ad layer's tests: a placement that only counts what the
// manager asks of it, and scene text for a manager with placements.
#include "ads/AdsManager.h"
#include "ads/BaseAdNetwork.h"
#include "support/engine_fixture.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace tb::game::test {

class CountingPlacement : public BaseAdNetwork {
public:
    static const char* className() { return "CountingPlacement"; }
    static void describe(ScriptClass<CountingPlacement>& c) {
        c.field("configuration", &CountingPlacement::configuration).field("network", &CountingPlacement::network);
    }
    int network = 0;  // the eAdsNetwork it claims
    int inits = 0, shows = 0, hides = 0;
    void InitNetwork() override { ++inits; }
    void ShowAd() override { ++shows; }
    void HideAd() override { ++hides; }
    eAdsNetwork GetAdNetworkInfo() override { return static_cast<eAdsNetwork>(network); }
};

struct Placement {
    std::string name;
    eAdsNetwork network;
    eGameStates state;
    eAdsType kind;
    int priority;
    std::string type = "CountingPlacement";  // or "BaseAdNetwork", an adapter, ...
    std::string extra = "";                  // more fields, ", appID = ..."
};

inline int num(auto e) { return static_cast<int>(e); }

// A root "Ads" holding the manager, with one child object per placement.
inline std::string managerScene(const std::vector<Placement>& banners, const std::vector<Placement>& interstitials,
                                bool showDebugLogs = true, eBannerAdPosition edge = eBannerAdPosition::BOTTOM) {
    auto refs = [](const std::vector<Placement>& list) {
        std::string out;
        for (const Placement& p : list) out += fmt::format("\"@/Ads/{}:{}\", ", p.name, p.type);
        return out;
    };
    std::string text = fmt::format(
        "[[object]]\nname = \"Ads\"\ncomponents = [{{ type = \"AdsManager\", showDebugLogs = {}, bannerAdPosition = {}, "
        "androidBannerAds = [{}], androidInterstitialAds = [{}] }}]\n",
        showDebugLogs, num(edge), refs(banners), refs(interstitials));
    for (const auto* list : {&banners, &interstitials})
        for (const Placement& p : *list) {
            const std::string network =
                p.type == "CountingPlacement" ? fmt::format("network = {}, ", num(p.network)) : "";
            text += fmt::format(
                "[[object]]\nname = \"{}\"\nparent = \"Ads\"\ncomponents = [{{ type = \"{}\", {}configuration = {{ "
                "showThisAdAt = {}, adNetworkType = 0, adType = {}, adPriority = {} }}{} }}]\n",
                p.name, p.type, network, num(p.state), num(p.kind), p.priority, p.extra);
        }
    return text;
}

inline void registerTestPlacements(ScriptRegistry& r) { r.add<CountingPlacement>(); }

// The log lines written since line number `from`.
inline std::vector<std::string> linesFrom(const tb::test::TestEngine& engine, std::size_t from) {
    auto lines = engine.logLines();
    return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())), lines.end()};
}

}  // namespace tb::game::test
