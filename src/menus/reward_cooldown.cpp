/*
 * Measures how long ago the stored start time was and shows the reward button ready, or the time
 * still to wait. start fills in missing keys, measures, and asks cooldownOver whether to call
 * showReady. The start time is kept as text in the device's culture, so writing and reading it
 * must go through the same culture.
 */
#include "menus/reward_cooldown.h"

#include "menus/device_culture.h"
#include "menus/time_span_text.h"
#include "platform/ui/button.h"

#include <fmt/format.h>

namespace tb::game {

std::string RewardCooldown::GetStringTime() const { return deviceCulture(engine()).format(device().localNow()); }

void RewardCooldown::start() {
    if (!prefs().hasKey(keys_.count)) prefs().setInt(keys_.count, 0);
    invoke("StartBlinking", 0.5f);
    // A first run counts from now, so the measuring below finds a start it can read.
    if (!prefs().hasKey(keys_.time)) prefs().setString(keys_.time, GetStringTime());
    log().info("Curren Time" + GetStringTime());
    measurePassedTime();
    log().info(keys_.passedLabel + timeSpanText(passedTime));
    const int played = prefs().getInt(keys_.count);
    if (cooldownOver()) showReady();
    log().infof("Played {}", played);
}

void RewardCooldown::showReady() {
    log().info("Yo Nxt Day has come.");
    self().component<Button>().interactable = true;
    text->gameObject().setActive(false);
    textCollon->setActive(false);
    textCollon->localScale() = glm::vec3(0.0f);
    // The played count goes back to 0, and StartTimerAgain does nothing until a reward sets it to
    // 1.
    prefs().setInt(keys_.count, 0);
}

// A start that cannot be read (the region changed since it was written) or
// lies in the future (the clock was set back) would leave the timer stuck or
// showing nonsense; either way the cooldown starts over from now.
void RewardCooldown::measurePassedTime() {
    const Culture culture = deviceCulture(engine());
    const LocalDateTime now = device().localNow();
    const std::string stored = prefs().getString(keys_.time);
    const std::optional<LocalDateTime> start = culture.parse(stored);
    if (!start || *start > now) {
        log().errorf("{} holds '{}', {} in {}; the cooldown starts now", keys_.time, stored,
                     start ? "a time in the future" : "which cannot be read", culture.name());
        prefs().setString(keys_.time, culture.format(now));
        lastOpenedTime = now;
    } else {
        lastOpenedTime = *start;
    }
    // Both branches leave a start no later than now, so the span is not negative.
    passedTime = between(lastOpenedTime, now);
}

// Minutes count down from 59: hoursShown 5 with 2 hours and 10 minutes passed shows "3 49". Once
// the hours run below zero the text stays at "00:00".
void RewardCooldown::update() {
    const int hours = keys_.hoursShown - passedTime.hours();
    const int minutes = 59 - passedTime.minutes();
    text->text = (hours < 0 || minutes < 0) ? std::string("00:00") : fmt::format("{} {}", hours, minutes);
}

// Shows or hides the separator, flips the flag for next time and schedules itself again, so the
// one call from start keeps it blinking every half second.
void RewardCooldown::StartBlinking() {
    textCollon->setActive(isActive);
    isActive = !isActive;
    invoke("StartBlinking", 0.5f);
}

void RewardCooldown::UpdateTimeSpan() {
    log().info("Curren Time" + GetStringTime());
    measurePassedTime();
}

// The caller must raise the played count first, or this returns without restarting.
void RewardCooldown::StartTimerAgain() {
    if (prefs().getInt(keys_.count) <= 0) return;
    // Written before measuring, because the measurement reads the start back from the store.
    prefs().setString(keys_.time, GetStringTime());
    UpdateTimeSpan();
}

}  // namespace tb::game
