#pragma once
// The time within a looping state: std::fmod(t, length), bit for bit, without
// the library call for the times a state actually has (from 0 up to a few
// million lengths). Every animator asks each frame.
//
// Why it is exact: a t that is not a whole number of lengths misses one by
// at least 2^-24 of a length (both are multiples of the spacing of floats at
// `length`), while t / length in double is off by at most q * 2^-53 < 2^-25;
// so the quotient never rounds across a whole number and q is the true one; q * length is exact in
// double while q has at most 28 bits, and so is t - q * length, which is the
// remainder itself and a float.
#include <cmath>
#include <cstdint>

namespace tb {

// `loops` holds the whole number of lengths the last call found, and the
// next call tries it first: r = t - loops * length is the remainder exactly
// when it falls in [0, length), and otherwise no rounding brings it there
// (loops * length is exact, the difference rounds towards neither bound), so
// a wrong guess only costs the division. Animators ask each frame with a
// time a frame further on, nearly always within the same loop.
inline float loopTime(float t, float length, double& loops) {
    if (t >= 0.0f && t < length) return t;
    if (!(t >= 0.0f) || !(length > 0.0f)) return std::fmod(t, length);  // negative, NaN, a bad length
    const double d = static_cast<double>(length);
    const double r = static_cast<double>(t) - loops * d;
    if (r >= 0.0 && r < d) return static_cast<float>(r);
    const double ratio = static_cast<double>(t) / d;
    if (!(ratio < 268435456.0)) return std::fmod(t, length);  // 2^28: q * length would round (or t is inf)
    loops = static_cast<double>(static_cast<std::int64_t>(ratio));
    return static_cast<float>(static_cast<double>(t) - loops * d);
}

inline float loopTime(float t, float length) {
    double loops = 0.0;
    return loopTime(t, length, loops);
}

}  // namespace tb
