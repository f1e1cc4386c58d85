#pragma once
// The engine's random source. Seeded from --seed; otherwise from the device.
#include <cstdint>
#include <random>

namespace tb {

class Random {
public:
    Random() : engine_(std::random_device{}()) {}
    void seed(std::uint64_t s) { engine_.seed(s); }
    // Uniform integer in [minInclusive, maxExclusive); min when the range is empty.
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
        return d(engine_);
    }
    float range(float minInclusive, float maxInclusive) {
        std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
        return d(engine_);
    }
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_;
};

}  // namespace tb
