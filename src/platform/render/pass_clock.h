#pragma once
// Where a frame's time goes on the GPU: each mark waits for the GL to finish
// what was queued since the last one and books that time under a name. Only
// the benchmark uses it; the game draws without the waits.
#include "platform/render/gl_api.h"

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace tb {

class PassClock {
public:
    explicit PassClock(const GlApi& gl) : gl_(gl) {}

    void start() {
        gl_.Finish();
        last_ = std::chrono::steady_clock::now();
    }
    void mark(const char* pass) {
        gl_.Finish();
        const auto now = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - last_).count();
        last_ = now;
        for (auto& [name, total] : totals_)
            if (name == pass) {
                total += ms;
                return;
            }
        totals_.emplace_back(pass, ms);
    }
    // Milliseconds per pass, summed over every frame marked, in first-seen order.
    const std::vector<std::pair<std::string, double>>& totals() const { return totals_; }

private:
    const GlApi& gl_;
    std::chrono::steady_clock::time_point last_;
    std::vector<std::pair<std::string, double>> totals_;
};

// Marks when a clock is given; nothing otherwise.
inline void markPass(PassClock* clock, const char* pass) {
    if (clock) clock->mark(pass);
}

}  // namespace tb
