#pragma once
// Device operations the game uses: the screen-sleep timeout and quitting.
#include <functional>

namespace tb {

class Device {
public:
    static constexpr int kSleepNever = -1;
    explicit Device(std::function<void()> quit) : quit_(std::move(quit)) {}
    int sleepTimeout() const { return sleepTimeout_; }
    void setSleepTimeout(int value) { sleepTimeout_ = value; }  // no screen here: only remembered
    void quit() { if (quit_) quit_(); }

private:
    std::function<void()> quit_;
    int sleepTimeout_ = 0;
};

}  // namespace tb
