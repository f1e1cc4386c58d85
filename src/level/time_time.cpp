/*
 * Turns a fixed end time, set at the start, into the minutes and seconds shown in each frame. When
 * these run out, one delayed task is started that leads to the result scene, while the loss panel
 * is set again in each further frame. The stored keys carry the outcome to other scripts.
 */
#include "level/time_time.h"

#include "level/checked.h"

#include <charconv>

namespace tb::game {

void time_time::describe(ScriptClass<time_time>& c) {
    c.field("total_time", &time_time::total_time)
        .field("goal_time", &time_time::goal_time)
        .field("seconds", &time_time::seconds)
        .field("minutes", &time_time::minutes)
        .field("i", &time_time::i)
        .field("waqt", &time_time::waqt)
        .field("can", &time_time::can);
    c.task<&time_time::wait>("wait");
}

void time_time::start() {
    can = named(world(), "Canvas").ref();
    goal_time = static_cast<float>(gameTime()) + total_time;
    waqt = self().getComponent<Text>();
}

void time_time::update() {
    const float left = goal_time - static_cast<float>(gameTime());
    // With 125.9 seconds left this is 125, shown as "2:5" since seconds are not padded. From just
    // under 1.0 it is 0, which counts as lost.
    const int s = static_cast<int>(left);  // cut towards zero
    seconds = s % 60;
    minutes = s / 60;
    if (minutes == 0 && seconds <= 0) {
        prefs().setInt("cond", 3);
        // Update keeps running during the wait, so i makes sure the task starts only once.
        if (i == 0) {
            startTask("wait");
            i = 1;
            waqt->setEnabled(false);
        }
        showLoss();
    }
    // Written also while hidden; formatted in place so a frame costs no allocation.
    // "minutes:seconds" as plain decimals; two ints always fit.
    char buffer[32];
    // The limit of 15 leaves room for the colon and the seconds; an int takes at most 11
    // characters.
    char* end = std::to_chars(buffer, buffer + 15, minutes).ptr;
    *end++ = ':';
    end = std::to_chars(end, buffer + sizeof buffer, seconds).ptr;
    waqt->text.assign(buffer, end);
    if (prefs().getInt("cond") == 3) prefs().setInt("waqt", static_cast<int>(total_time));
}

void time_time::showLoss() {
    GameObject& panel = can->child(6);
    panel.setActive(true);
    panel.child(0).child(0).component<Text>().text = "Level Failed";
}

Task time_time::wait() {
    co_await waitSeconds(3.5f);
    loadingPanelOf(*can).setActive(true);
    // The result screen reads 2 as a lost level, so it must be stored before the load.
    prefs().setInt("Condition", 2);
    scenes().load("GameOver");
}

}  // namespace tb::game
