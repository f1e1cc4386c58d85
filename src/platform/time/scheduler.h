#pragma once
// Scheduled calls (once or repeating) and resumptions of delayed tasks, all
// due at a scaled game time and owned by a component. Due entries run in the
// frame's wait phase ordered by due time, then by the order they were made;
// an entry made during the phase waits for the next frame. An entry whose
// owner was destroyed is dropped when it comes up.
#include "platform/core/coro.h"
#include "platform/core/handle.h"

#include <cstdint>
#include <vector>

namespace tb {

class World;
class Clock;
class Log;
struct MethodInfo;
class Component;

class Scheduler {
public:
    Scheduler(World& world, Clock& clock, Log& log);

    void scheduleCall(Component& owner, const MethodInfo& method, int arg, float delay, float period = -1.0f);
    void scheduleResume(Component& owner, coro::coroutine_handle<> task, float delay);
    void cancelCalls(ComponentId owner, const MethodInfo* method);  // nullptr: every call of owner
    bool hasCall(ComponentId owner, const MethodInfo* method) const;

    void runDue();
    void dropDead();  // after a scene load: forget entries of destroyed owners
    std::size_t pending() const { return heap_.size(); }

private:
    struct Entry {
        double due;
        std::uint64_t seq;
        ComponentId owner;
        const MethodInfo* method;  // nullptr for a task resumption
        int arg;
        float period;  // < 0: once
        coro::coroutine_handle<> task;
        std::uint64_t earliestFrame;
        bool cancelled;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }
    };
    void push(Entry e);
    void run(Entry& e, Component& owner);

    World& world_;
    Clock& clock_;
    Log& log_;
    std::vector<Entry> heap_;
    std::vector<Entry> due_;  // scratch of runDue, kept to avoid allocating each frame
    std::vector<Entry> waiting_;
    std::uint64_t nextSeq_ = 0;
};

}  // namespace tb
