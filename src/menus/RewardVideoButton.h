#pragma once
// A ready reward button's press: shows a rewarded video through the ad
// manager and, once it has been watched to its end, unlocks the next level
// (of the chosen character, or of every character), marks the video played
// so that the button's cooldown timer starts again, and saves the store at
// once so that nothing that happens next can lose the reward. A video closed
// early gives nothing and leaves the button ready. What a reward writes is
// listed in docs/rewards.md.
#include "menus/reward_cooldown.h"
#include "platform/engine/script.h"

#include <string>
#include <vector>

namespace tb::game {

class RewardVideoButton : public Script {
public:
    static const char* className() { return "RewardVideoButton"; }
    static void describe(ScriptClass<RewardVideoButton>& c);

    CompRef<RewardCooldown> timer;  // the button's cooldown, on the same object
    bool everyCharacter = false;    // the next level of every character, not only the chosen one's

    void ShowRewardVideo();

private:
    // What a watched video gives, taken at the press so that it can be
    // granted even if the button's scene has gone meanwhile.
    struct Grant {
        std::string button;
        std::vector<int> characters;
        CooldownKeys keys;
        CompRef<RewardCooldown> timer;
        CompRef<RewardVideoButton> pressed;
    };
    static void grant(EngineServices& engine, const Grant& g);
    void showCoolingDown();
    std::vector<int> rewardedCharacters() const;
};

}  // namespace tb::game
