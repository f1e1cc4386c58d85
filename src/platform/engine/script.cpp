/*
 * Turns the method and task names a script gives into scheduled calls and running tasks, through
 * its class info. Starting an unknown name logs an error and does nothing more; cancelling or
 * asking about one is silent.
 */
#include "platform/engine/script.h"

#include "platform/time/scheduler.h"

namespace tb {

// The negative period means no repeat: a delay of 2 gives one call after 2 seconds.
void Script::invoke(std::string_view method, float delaySeconds) { invokeRepeating(method, delaySeconds, -1.0f); }

void Script::invokeRepeating(std::string_view method, float delaySeconds, float periodSeconds) {
    const MethodInfo* m = classInfo().method(method);
    if (!m) {
        engine().log().errorf("{}: {} has no method named \"{}\" to schedule", gameObject().path(), classInfo().name,
                              method);
        return;
    }
    engine().scheduler().scheduleCall(*this, *m, 0, delaySeconds, periodSeconds);
}

void Script::cancelInvoke(std::string_view method) {
    // An unknown name must stop here, since a null method tells cancelCalls to drop all of this
    // script's calls.
    if (const MethodInfo* m = classInfo().method(method)) engine().scheduler().cancelCalls(id(), m);
}

void Script::cancelInvoke() { engine().scheduler().cancelCalls(id(), nullptr); }

bool Script::isInvoking(std::string_view method) const {
    const MethodInfo* m = classInfo().method(method);
    return m && engine().scheduler().hasCall(id(), m);
}

void Script::startTask(std::string_view name) { startTask(name, 0); }

void Script::startTask(std::string_view name, int arg) {
    const TaskInfo* t = classInfo().task(name);
    if (!t) {
        engine().log().errorf("{}: {} has no delayed task named \"{}\"", gameObject().path(), classInfo().name, name);
        return;
    }
    runTask(*this, t->start(*this, arg), t->name.c_str());
}

}  // namespace tb
