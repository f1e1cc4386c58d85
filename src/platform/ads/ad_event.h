#pragma once
// Ad network events: handlers are added and removed by id and raised from
// whichever thread the network calls back on. Handlers run outside the lock,
// so a handler may add or remove handlers without deadlocking.
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace tb::sdk {

template <class Signature>
class HandlerList {
public:
    using Handler = std::function<Signature>;

    int add(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.emplace_back(nextId_, std::move(handler));
        return nextId_++;
    }
    void remove(int id) {
        std::lock_guard lock(mutex_);
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->first == id) {
                handlers_.erase(it);
                return;
            }
    }
    std::size_t handlerCount() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

protected:
    std::vector<Handler> snapshot() const {
        std::lock_guard lock(mutex_);
        std::vector<Handler> copy;
        copy.reserve(handlers_.size());
        for (const auto& entry : handlers_) copy.push_back(entry.second);
        return copy;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

template <class... Args>
class AdEvent : public HandlerList<void(Args...)> {
public:
    void raise(Args... args) const {
        for (const auto& h : this->snapshot()) h(args...);
    }
};

// A question the network asks before it shows something: every handler must
// answer yes (no handler at all counts as yes).
template <class... Args>
class AdQuery : public HandlerList<bool(Args...)> {
public:
    bool ask(Args... args) const {
        bool yes = true;
        for (const auto& h : this->snapshot()) yes = h(args...) && yes;
        return yes;
    }
};

}  // namespace tb::sdk
