#pragma once
// Work handed to the main thread from other threads (the second ad network
// calls back from its own). Drained once a frame, before the scene starts.
#include <functional>
#include <mutex>
#include <vector>

namespace tb {

class MainQueue {
public:
    void post(std::function<void()> fn) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(fn));
    }
    void drain() {
        {
            std::lock_guard lock(mutex_);
            if (pending_.empty()) return;
            running_.swap(pending_);
        }
        for (auto& fn : running_) fn();
        running_.clear();
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

}  // namespace tb
