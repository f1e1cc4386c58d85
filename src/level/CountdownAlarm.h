#pragma once
// The countdown's last seconds: each one that goes ticks, pulses the timer
// and shows the digits in the warning colour, until the level ends.
#include "level/time_time.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/script.h"

#include <glm/vec4.hpp>

namespace tb::game {

class CountdownAlarm : public Script {
public:
    static const char* className() { return "CountdownAlarm"; }
    static void describe(ScriptClass<CountdownAlarm>& c);

    CompRef<time_time> clock;
    ObjectRef resultPanel;  // once it shows, the level is over: no more ticks
    int warnSeconds = 10;
    glm::vec4 warnColor{1.0f, 0.3f, 0.25f, 1.0f};
    float pulseScale = 1.3f;
    float pulseSeconds = 0.35f;
    AudioClipRef tick;
    CompRef<AudioSource> voice;

    // Seconds ticked so far (headless too: the tick is a play call and a scale).
    int ticks() const { return ticks_; }
    void update() override;

private:
    int lastShown_ = -1;
    int ticks_ = 0;
};

}  // namespace tb::game
