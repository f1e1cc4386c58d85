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

inline float loopTime(float t, float length) {
    if (t >= 0.0f && t < length) return t;
    if (!(t >= 0.0f) || !(length > 0.0f)) return std::fmod(t, length);  // negative, NaN, a bad length
    const double d = static_cast<double>(length);
    const double ratio = static_cast<double>(t) / d;
    if (!(ratio < 268435456.0)) return std::fmod(t, length);  // 2^28: q * length would round (or t is inf)
    const double q = static_cast<double>(static_cast<std::int64_t>(ratio));
    return static_cast<float>(static_cast<double>(t) - q * d);
}

}  // namespace tb
