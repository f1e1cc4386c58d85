#include "level/CountdownAlarm.h"

#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/scale_tween.h"
#include "platform/ui/text.h"

namespace tb::game {

void CountdownAlarm::describe(ScriptClass<CountdownAlarm>& c) {
    c.field("clock", &CountdownAlarm::clock)
        .field("resultPanel", &CountdownAlarm::resultPanel)
        .field("warnSeconds", &CountdownAlarm::warnSeconds)
        .field("warnColor", &CountdownAlarm::warnColor)
        .field("pulseScale", &CountdownAlarm::pulseScale)
        .field("pulseSeconds", &CountdownAlarm::pulseSeconds)
        .field("tick", &CountdownAlarm::tick)
        .field("voice", &CountdownAlarm::voice);
}

// Reads the whole seconds the clock shows, so a tick lands as the digits change.
void CountdownAlarm::update() {
    const time_time* shown = clock.tryGet();
    if (!shown || !shown->started()) return;
    Text* digits = shown->gameObject().getComponent<Text>();
    if (digits && !digits->enabled()) {
        // The loss hides the digits; an empty plate would read as a broken clock.
        if (Image* plate = self().getComponent<Image>()) plate->setEnabled(false);
        return;
    }
    if (const GameObject* panel = resultPanel.tryGet(); panel && panel->activeSelf()) return;
    const int left = shown->minutes * 60 + shown->seconds;
    if (left == lastShown_) return;
    lastShown_ = left;
    if (left > warnSeconds || left < 1) return;
    ++ticks_;
    if (AudioSource* v = voice.tryGet()) v->playOneShot(tick);
    GameObject& timer = self();
    timer.localScale() = glm::vec3(pulseScale, pulseScale, 1.0f);
    tweenScale(timer, glm::vec3(1.0f), pulseSeconds, Ease::Linear);
    if (digits) digits->color = warnColor;
}

}  // namespace tb::game
