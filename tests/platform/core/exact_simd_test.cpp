// The SSE2 forms of glm's operations give glm's bits, for every kind of
// number a transform can hold: signed zeros, tiny and huge values, infinity
// and NaN (a NaN where glm has one).
#include "platform/core/exact_simd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace tb {
namespace {

std::uint32_t bitsOf(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// The same bits, lane by lane; a NaN matches any NaN (which of two NaNs an
// operation passes on depends on the order the compiler gave its operands).
bool sameBits(const glm::vec3& a, const glm::vec3& b) {
    for (int i = 0; i < 3; ++i)
        if (!(std::isnan(a[i]) && std::isnan(b[i])) && bitsOf(a[i]) != bitsOf(b[i])) return false;
    return true;
}

TEST(ExactSimd, RotateIsGlmsQuaternionTimesVectorBitForBit) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float odd[] = {0.0f, -0.0f, 1.0f, -1.0f, 1e-30f, -3.3e38f, 1e-45f, inf, -inf, nan};
    std::vector<glm::quat> quats = {glm::quat(1, 0, 0, 0), glm::quat(-0.0f, 0, -0.0f, 1),
                                    glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 3)))};
    std::vector<glm::vec3> vecs = {{0, 0, 0}, {0, 0, -0.0f}, {0, 0, 0.043f}, {1, -2, 3}};
    for (const float f : odd) {
        quats.emplace_back(f, 0.5f, -0.5f, f);
        vecs.emplace_back(f, -f, 0.25f);
    }
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-2.0f, 2.0f);
    for (int i = 0; i < 200; ++i) {
        quats.push_back(glm::normalize(glm::quat(u(rng), u(rng), u(rng), u(rng))));
        vecs.emplace_back(u(rng) * 100.0f, u(rng), u(rng) * 0.01f);
    }
    for (const glm::quat& q : quats)
        for (const glm::vec3& v : vecs) {
            const glm::vec3 want = q * v, got = simd::rotate(q, v);
            ASSERT_TRUE(sameBits(got, want)) << "q (" << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ") v ("
                                             << v.x << ", " << v.y << ", " << v.z << ")";
        }
}

}  // namespace
}  // namespace tb
