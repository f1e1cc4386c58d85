#pragma once
// Delayed tasks: C++20 coroutines owned by a component.
//
//   Task LoadLevel() { co_await waitSeconds(2.0f); scenes().load("Level1"); }
//
// A task runs at once up to its first wait. The wait counts scaled game time
// and starts at the end of the frame in which it began, so a task resumes no
// earlier than the next frame. Destroying the owning component destroys its
// suspended tasks; hiding or disabling it does not.
#include "platform/core/coro.h"
#include "platform/core/handle.h"

namespace tb {

class Component;
class Scheduler;

class Task {
public:
    struct promise_type {
        Component* owner = nullptr;
        Scheduler* scheduler = nullptr;
        const char* name = "task";

        Task get_return_object() { return Task(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};
inline WaitSeconds waitSeconds(float seconds) { return WaitSeconds{seconds}; }

// Resumes in the next frame's wait phase (a wait of 0 seconds).
inline WaitSeconds nextFrame() { return WaitSeconds{0.0f}; }

// Starts `task` as owned by `owner`: runs it to its first wait.
void runTask(Component& owner, Task task, const char* name);

}  // namespace tb
