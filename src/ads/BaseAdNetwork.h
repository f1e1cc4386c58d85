#pragma once
// The base of every network adapter: the four operations the manager calls.
// A bare one is a placement that does nothing and never becomes ready.
#include "ads/AdNetworkInfo.h"
#include "platform/engine/script.h"

namespace tb::game {

class BaseAdNetwork : public Script {
public:
    static const char* className() { return "BaseAdNetwork"; }
    static void describe(ScriptClass<BaseAdNetwork>& c) { c.field("configuration", &BaseAdNetwork::configuration); }

    AdNetworkInfo configuration;

    virtual void InitNetwork() {}
    virtual void ShowAd() {}
    virtual void HideAd() {}
    virtual eAdsNetwork GetAdNetworkInfo() { return eAdsNetwork::NONE; }
};

}  // namespace tb::game
