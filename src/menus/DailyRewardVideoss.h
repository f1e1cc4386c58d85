#pragma once
// The second reward button's cooldown timer (keys "VideoPlayed1",
// "timesaved1"); its countdown shows the hours from 24.
#include "menus/DailyRewardVideo.h"

namespace tb::game {

class DailyRewardVideoss : public RewardCooldown {
public:
    static const char* className() { return "DailyRewardVideoss"; }
    static void describe(ScriptClass<DailyRewardVideoss>& c) { describeCommon(c); }

    DailyRewardVideoss() : RewardCooldown({"VideoPlayed1", "timesaved1", "timepassed1:", 24}) {}

    // Like the first timer's: the first active DailyRewardVideo of the scene.
    static DailyRewardVideo* Instance(const World& world) { return DailyRewardVideo::Instance(world); }
};

}  // namespace tb::game
