#include "menus/RewardVideoButton.h"

#include "menus/ad_requests.h"
#include "menus/chosen_character.h"
#include "menus/device_culture.h"
#include "menus/level_reward.h"
#include "platform/ui/button.h"

namespace tb::game {

void RewardVideoButton::describe(ScriptClass<RewardVideoButton>& c) {
    c.field("timer", &RewardVideoButton::timer).field("everyCharacter", &RewardVideoButton::everyCharacter);
    c.method<&RewardVideoButton::ShowRewardVideo>("ShowRewardVideo");
}

std::vector<int> RewardVideoButton::rewardedCharacters() const {
    if (everyCharacter) return {0, 1, 2};
    return {rewardedCharacter(chosenCharacter())};
}

// With every level already open there is nothing to give, so no video is
// shown for nothing.
void RewardVideoButton::ShowRewardVideo() {
    const std::string button = self().name();
    const std::vector<int> characters = rewardedCharacters();
    if (nextLevelUnlocks(prefs(), characters).empty()) {
        log().infof("{}: every level is already unlocked, no reward video", button);
        return;
    }
    Grant g{button, characters, timer->keys(), timer, this};
    const bool shown = requestRewardedVideo(*this, [&engine = engine(), g] { grant(engine, g); });
    if (!shown) log().infof("{}: no reward video ready yet", button);
}

// The unlock and the cooldown's restart are written and saved before the
// line that reports them, and before anything else runs.
void RewardVideoButton::grant(EngineServices& engine, const Grant& g) {
    PrefsStore& prefs = engine.prefs();
    const std::string written = applyLevelUnlocks(prefs, nextLevelUnlocks(prefs, g.characters));
    prefs.setInt(g.keys.count, 1);
    if (RewardCooldown* t = g.timer.tryGet())
        t->StartTimerAgain();
    else
        prefs.setString(g.keys.time, deviceCulture(engine).format(engine.device().localNow()));
    engine.savePrefs();
    engine.log().infof("{} reward: {}; {} = 1", g.button, written.empty() ? "nothing left to unlock" : written,
                       g.keys.count);
    if (RewardVideoButton* b = g.pressed.tryGet()) b->showCoolingDown();
}

// The timer unlocks the button only at a scene start; until the next one the
// button shows the new cooldown itself, as the timer would have laid it out.
void RewardVideoButton::showCoolingDown() {
    self().component<Button>().interactable = false;
    timer->text->gameObject().setActive(true);
    timer->textCollon->localScale() = glm::vec3(1.0f);
}

}  // namespace tb::game
