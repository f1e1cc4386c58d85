/*
 * Runs jobs one at a time on a worker thread while the caller blocks until its own job is finished
 * or the thread is stopping; with TIDEBITE_NO_THREADS defined, the caller runs the job in place.
 * runAndWait() and loop() share the queue, the counters and the stop flag under mutex_, with wake_
 * signalling the worker and done_ the waiting callers.
 */
#include "platform/ads/callback_thread.h"

namespace tb::sdk {

#ifdef TIDEBITE_NO_THREADS

CallbackThread::CallbackThread() = default;
CallbackThread::~CallbackThread() = default;
void CallbackThread::runAndWait(std::function<void()> fn) { fn(); }
void CallbackThread::stop() {}
void CallbackThread::loop() {}

#else

// thread_ is the last member declared, so the mutex, queue and flags exist before loop() first
// touches them.
CallbackThread::CallbackThread() : thread_([this] { loop(); }) {}

CallbackThread::~CallbackThread() { stop(); }

void CallbackThread::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void CallbackThread::runAndWait(std::function<void()> fn) {
    // A listener that makes the network raise another event is already on
    // this thread: waiting for the thread would wait for itself.
    if (std::this_thread::get_id() == workerId_.load()) return fn();
    std::unique_lock lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(fn));
    // Jobs run in queue order, so the third one queued is done once finished_ reaches 3.
    const std::uint64_t ticket = ++queued_;
    wake_.notify_one();
    done_.wait(lock, [&] { return finished_ >= ticket || stopping_; });
}

void CallbackThread::loop() {
    workerId_ = std::this_thread::get_id();
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping with nothing left
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        lock.lock();
        ++finished_;
        done_.notify_all();
    }
}

#endif

}  // namespace tb::sdk
