#pragma once
// The first reward button's cooldown timer (keys "VideoPlayed", "timesaved").
#include "menus/reward_cooldown.h"

namespace tb::game {

class DailyRewardVideo : public RewardCooldown {
public:
    static const char* className() { return "DailyRewardVideo"; }
    static void describe(ScriptClass<DailyRewardVideo>& c) { describeCommon(c); }

    DailyRewardVideo() : RewardCooldown({"VideoPlayed", "timesaved", "timepassed:", 5}) {}

    // The first active timer of the loaded scene, or nullptr. Looked up on
    // every call rather than cached, so it can never name a timer of a
    // scene that has gone.
    static DailyRewardVideo* Instance(const World& world) { return world.findObjectOfType<DailyRewardVideo>(); }
};

}  // namespace tb::game
