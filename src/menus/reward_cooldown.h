#pragma once
// A reward button's six-hour cooldown: the start is kept in the store as
// local date-time text, the button unlocks at a scene start once the time is
// up, and until then the screen counts down with a blinking colon. The two
// timer classes share this and differ only in their keys and texts.
#include "platform/engine/script.h"
#include "platform/device/datetime.h"
#include "platform/ui/text.h"

#include <string>

namespace tb::game {

struct CooldownKeys {
    const char* count;        // "VideoPlayed"
    const char* time;         // "timesaved"
    const char* passedLabel;  // "timepassed:"
    int hoursShown;           // the hour figure counts down from this
};

class RewardCooldown : public Script {
public:
    static const char* className() { return "RewardCooldown"; }

    ObjectRef textCollon;
    bool isActive = false;
    LocalDateTime lastOpenedTime;
    TimeSpan passedTime;
    CompRef<Text> text;

    void start() override;
    void update() override;

    std::string GetStringTime() const;
    void StartTimerAgain();
    const CooldownKeys& keys() const { return keys_; }

protected:
    explicit RewardCooldown(CooldownKeys keys) : keys_(keys) {}

    template <class T>
    static void describeCommon(ScriptClass<T>& c) {
        c.field("textCollon", &RewardCooldown::textCollon).field("text", &RewardCooldown::text);
        c.template method<&RewardCooldown::StartTimerAgain>("StartTimerAgain");
        c.template method<&RewardCooldown::StartBlinking>("StartBlinking");
        c.template method<&RewardCooldown::UpdateTimeSpan>("UpdateTimeSpan");
    }

    void StartBlinking();
    void UpdateTimeSpan();

private:
    void measurePassedTime();
    bool cooldownOver() const { return passedTime.hours() > 5 || passedTime.days() >= 1; }
    void showReady();

    CooldownKeys keys_;
};

}  // namespace tb::game
