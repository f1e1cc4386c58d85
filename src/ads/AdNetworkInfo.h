#pragma once
// One placement's record: which kind of ad, for which game state, at which
// priority. Scene files write it as a table of its four public fields, e.g.
// configuration = { showThisAdAt = 1, adNetworkType = 0, adType = 1, adPriority = 2 }.
#include "ads/AdEnums.h"
#include "platform/core/fields.h"

#include <cstdint>

namespace tb::game {

class AdNetworkInfo {
public:
    eGameStates showThisAdAt = eGameStates::NONE;
    eAdsNetworkType adNetworkType = eAdsNetworkType::MONETIZATION;
    eAdsType adType = eAdsType::BANNER;
    std::int32_t adPriority = 0;

    // Set by the manager only.
    bool AdReady() const { return adReady; }
    void AdReady(bool value) { adReady = value; }
    bool AdFailedToLoad() const { return adFailedToLoad; }
    void AdFailedToLoad(bool value) { adFailedToLoad = value; }

private:
    bool adReady = false;
    bool adFailedToLoad = false;
};

}  // namespace tb::game

namespace tb {

template <>
struct FieldCodec<game::AdNetworkInfo> {
    static const char* typeName() { return "AdNetworkInfo"; }
    static void parse(game::AdNetworkInfo& out, const DataValue& v, FieldContext& ctx);
};

}  // namespace tb
