#pragma once
// A network's own random source, so its draws never shift the game's. Draws
// are computed here rather than through the standard distributions, whose
// results differ between standard libraries: a seed plays the same everywhere.
#include <cstdint>
#include <random>

namespace tb::sdk {

class AdRandom {
public:
    explicit AdRandom(std::uint64_t seed) : engine_(seed) {}
    double unit() { return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
    bool chance(double p) { return p >= 1.0 || unit() < p; }

private:
    std::mt19937_64 engine_;
};

}  // namespace tb::sdk
