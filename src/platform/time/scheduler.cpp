/*
 * Keeps delayed method calls and waiting tasks in one heap with the earliest due time in front; an
 * entry without a method is a task. runDue first moves what is due into a separate list, then runs
 * it through the World. Owners are held by id and looked up at that moment, so entries of a
 * component that is gone are skipped.
 */
#include "platform/time/scheduler.h"

#include "platform/core/object.h"
#include "platform/core/script_class.h"
#include "platform/core/world.h"
#include "platform/device/log.h"
#include "platform/time/clock.h"

#include <algorithm>

namespace tb {

Scheduler::Scheduler(World& world, Clock& clock, Log& log) : world_(world), clock_(clock), log_(log) {
    heap_.reserve(256);
    due_.reserve(64);
    waiting_.reserve(64);
}

void Scheduler::push(Entry e) {
    heap_.push_back(e);
    std::push_heap(heap_.begin(), heap_.end(), Later{});
}

void Scheduler::scheduleCall(Component& owner, const MethodInfo& method, int arg, float delay, float period) {
    push({clock_.time() + std::max(delay, 0.0f),
          nextSeq_++,
          owner.id(),
          &method,
          arg,
          period,
          {},
          clock_.frameCount(),
          false});
}

void Scheduler::scheduleResume(Component& owner, coro::coroutine_handle<> task, float delay) {
    push({clock_.time() + std::max(delay, 0.0f), nextSeq_++, owner.id(), nullptr, 0, -1.0f, task,
          clock_.frameCount() + 1, false});
}

void Scheduler::cancelCalls(ComponentId owner, const MethodInfo* method) {
    auto mark = [&](Entry& e) {
        // Marking leaves the heap's order intact and lets runDue go on walking due_. A null method
        // matches all the owner's calls, but not its tasks.
        if (e.owner == owner && e.method && (!method || e.method == method)) e.cancelled = true;
    };
    for (Entry& e : heap_) mark(e);
    for (Entry& e : due_) mark(e);  // a call may cancel another due in the same phase
}

bool Scheduler::hasCall(ComponentId owner, const MethodInfo* method) const {
    return std::any_of(heap_.begin(), heap_.end(), [&](const Entry& e) {
        return !e.cancelled && e.owner == owner && e.method && (!method || e.method == method);
    });
}

void Scheduler::runDue() {
    const double now = clock_.time();
    const std::uint64_t frame = clock_.frameCount();
    due_.clear();
    waiting_.clear();
    while (!heap_.empty() && heap_.front().due <= now) {
        std::pop_heap(heap_.begin(), heap_.end(), Later{});
        Entry e = heap_.back();
        heap_.pop_back();
        // A task that began waiting this frame resumes next frame at the earliest.
        (e.earliestFrame > frame ? waiting_ : due_).push_back(e);
    }
    // Put back after the loop, since pushing them inside it would bring them to the front again
    // without end.
    for (const Entry& e : waiting_) push(e);
    // Entries made while these run go to the heap and come up next frame.
    for (std::size_t i = 0; i < due_.size(); ++i) {
        // Read at its turn, so a cancel made by an earlier entry counts.
        Entry e = due_[i];
        if (e.cancelled) continue;
        if (Component* owner = world_.component(e.owner)) run(e, *owner);
    }
    due_.clear();
}

void Scheduler::run(Entry& e, Component& owner) {
    if (e.task) {
        world_.resumeTask(owner, e.task);
        return;
    }
    if (e.period >= 0.0f) {
        Entry again = e;
        // Counts from the due time, not from now, so lateness does not add up. A call due at 1.0
        // with period 0.5 that runs at 2.2 is next due at 1.5 and catches up one call a frame.
        again.due = e.due + e.period;
        again.seq = nextSeq_++;
        // Queued before the call, so the method can cancel its own repeat.
        push(again);
    }
    world_.callMethod(owner, *e.method, e.arg);
}

void Scheduler::dropDead() {
    heap_.erase(std::remove_if(heap_.begin(), heap_.end(),
                               [&](const Entry& e) { return e.cancelled || !world_.component(e.owner); }),
                heap_.end());
    std::make_heap(heap_.begin(), heap_.end(), Later{});
}

}  // namespace tb
