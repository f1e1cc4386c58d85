#pragma once
// The level clock: counts the level's time limit down in game time, shows
// minutes and seconds, and ends the level as lost when less than one second
// is left. Also keeps the clock keys "cond" and "waqt".
#include "platform/engine/script.h"
#include "platform/ui/text.h"

namespace tb::game {

class time_time : public Script {
public:
    static const char* className() { return "time_time"; }
    static void describe(ScriptClass<time_time>& c);

    float total_time = 0.0f;
    float goal_time = 0.0f;
    int seconds = 0;
    int minutes = 0;
    int i = 0;
    CompRef<Text> waqt;
    ObjectRef can;

    void start() override;
    void update() override;
    Task wait();

private:
    void showLoss();
};

}  // namespace tb::game
