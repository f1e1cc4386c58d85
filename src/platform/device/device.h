#pragma once
// Device operations the game uses: the screen-sleep timeout, quitting,
// handing an address to the system's browser or store, and a short buzz of
// the phone.
#include "platform/device/datetime.h"

#include <functional>
#include <string_view>

namespace tb {

class Device {
public:
    static constexpr int kSleepNever = -1;
    explicit Device(std::function<void()> quit) : quit_(std::move(quit)) {}
    int sleepTimeout() const { return sleepTimeout_; }
    void setSleepTimeout(int value) { sleepTimeout_ = value; }  // no screen here: only remembered
    void quit() {
        if (quit_) quit_();
    }

    // Passes the address on unchanged; the opener decides what it lets through
    // (the engine installs the system one; tests record instead).
    using Opener = std::function<void(std::string_view address)>;
    void openAddress(std::string_view address) {
        if (opener_) opener_(address);
    }
    void setOpener(Opener opener) { opener_ = std::move(opener); }

    // A short vibration; nothing where the backend installed no vibrator (a
    // desktop, headless). The setting "vibration" lets the game skip it.
    using Vibrator = std::function<void(int milliseconds)>;
    void vibrate(int milliseconds) {
        ++vibrations_;
        if (vibrator_) vibrator_(milliseconds);
    }
    void setVibrator(Vibrator vibrator) { vibrator_ = std::move(vibrator); }
    int vibrationCount() const { return vibrations_; }

    // The local date and time: the device clock, or the source set here
    // (null puts the device clock back; whoever sets one clears it before it
    // goes).
    LocalDateTime localNow() { return clockSource_ ? clockSource_->now() : deviceLocalNow(); }
    void setClockSource(LocalClockSource* source) { clockSource_ = source; }
    LocalClockSource* clockSource() const { return clockSource_; }

private:
    std::function<void()> quit_;
    Opener opener_;
    Vibrator vibrator_;
    int vibrations_ = 0;
    LocalClockSource* clockSource_ = nullptr;
    int sleepTimeout_ = 0;
};

}  // namespace tb
