/*
 * Hands delayed tasks to the world and queues their waits with the scheduler; the waits rely on
 * the owner and scheduler that runTask stores in the promise.
 */
#include "platform/time/task.h"

#include "platform/core/engine_services.h"
#include "platform/core/world.h"
#include "platform/core/missing.h"
#include "platform/core/object.h"
#include "platform/core/script_class.h"
#include "platform/device/log.h"
#include "platform/time/scheduler.h"

namespace tb {

void Task::promise_type::unhandled_exception() {
    // The task ends here, like a hook call that met a missing object.
    std::string where = "?";
    if (owner) {
        GameObject* o = owner->world().object(owner->object().id());
        where = (o ? o->path() : std::string("?")) + " (" + owner->classInfo().name + ")";
    }
    try {
        // Rethrown to learn its type: a missing reference is logged as stopped, another standard
        // exception as failed.
        throw;
    } catch (const MissingReference& e) {
        if (owner) owner->engine().log().errorf("{}: delayed task {} stopped: {}", where, name, e.what());
    } catch (const std::exception& e) {
        if (owner) owner->engine().log().errorf("{}: delayed task {} failed: {}", where, name, e.what());
    }
}

void WaitSeconds::await_suspend(Task::Handle h) const {
    auto& p = h.promise();
    p.scheduler->scheduleResume(*p.owner, h, seconds);
}

void runTask(Component& owner, Task task, const char* name) {
    // Taken out first, since the Task's destructor would destroy the frame on return. The body has
    // not begun, so the promise is filled before a wait reads it.
    Task::Handle h = task.release();
    if (!h) return;
    h.promise().owner = &owner;
    h.promise().scheduler = &owner.engine().scheduler();
    h.promise().name = name;
    owner.world().startTask(owner, name, h);
}

}  // namespace tb
