#pragma once
// The engine's random source. Seeded from --seed; otherwise from the device.
//
// The draws are worked out here, not by the standard distributions: those
// give other numbers under another standard library (the web build's), so a
// seed or a recording made in the browser would pick other swimmers when it
// is played natively. The arithmetic is the one the native build's library
// has always used, so every seed keeps the game it had.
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
        const std::uint64_t low = static_cast<std::uint64_t>(static_cast<std::int64_t>(minInclusive));
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive)) - low;
        return static_cast<int>(static_cast<std::int64_t>(low + below(span)));
    }
    // Uniform float in [minInclusive, maxInclusive).
    float range(float minInclusive, float maxInclusive) {
        return unitFloat() * (maxInclusive - minInclusive) + minInclusive;
    }
    float value() { return range(0.0f, 1.0f); }

private:
    struct Wide {
        std::uint64_t high, low;
    };
    // The full 128-bit product, by 32-bit halves: the same on every build.
    static Wide multiply(std::uint64_t a, std::uint64_t b) {
        const std::uint64_t aLo = a & 0xffffffffu, aHi = a >> 32, bLo = b & 0xffffffffu, bHi = b >> 32;
        const std::uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
        const std::uint64_t middle = (ll >> 32) + (lh & 0xffffffffu) + (hl & 0xffffffffu);
        return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & 0xffffffffu)};
    }
    // Unbiased in [0, span), span > 0: the high word of draw x span,
    // drawing again while the low word falls in the short first stretch.
    std::uint64_t below(std::uint64_t span) {
        Wide product = multiply(engine_(), span);
        if (product.low < span) {
            const std::uint64_t threshold = (0 - span) % span;
            while (product.low < threshold) product = multiply(engine_(), span);
        }
        return product.high;
    }
    // In [0, 1): a 64-bit draw scaled down, the rare round-up to 1 kept below it.
    float unitFloat() {
        const float unit = static_cast<float>(engine_()) * 0x1p-64f;
        return unit < 1.0f ? unit : 0x1.fffffep-1f;
    }

    std::mt19937_64 engine_;
};

}  // namespace tb
