#pragma once
// Work handed to the main thread from other threads (the second ad network
// calls back from its own). Drained once a frame, before the scene starts.
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace tb {

class MainQueue {
public:
    void post(std::function<void()> fn) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(fn));
        posted_.store(true, std::memory_order_release);
    }
    // Nearly every frame nothing was posted: one atomic read then, no lock.
    // A post that comes just after the read waits for the next frame, as one
    // just after the lock would.
    void drain() {
        if (!posted_.load(std::memory_order_acquire)) return;
        {
            std::lock_guard lock(mutex_);
            posted_.store(false, std::memory_order_relaxed);
            running_.swap(pending_);
        }
        for (auto& fn : running_) fn();
        running_.clear();
    }

private:
    std::mutex mutex_;
    std::atomic<bool> posted_{false};  // pending_ may hold work
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

}  // namespace tb
