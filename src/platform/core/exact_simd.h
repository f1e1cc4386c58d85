#pragma once
// glm operations that every mover pays each frame, worked out with SSE2 on
// the three axes at once where it is at hand (x86-64 always), and otherwise
// by glm itself (the web build). Each lane goes through the very operations
// glm does, in its order, so the results are the same bits (a NaN result is
// a NaN in both, though not always the same one: which of two NaNs an
// operation passes on follows the order of its operands, which the compiler
// may swap).
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tb::simd {

#if defined(__SSE2__)
// A vec3 in the low three lanes (the fourth zero), and back.
inline __m128 load3(const glm::vec3& v) {
    const __m128 xy = _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&v.x));
    return _mm_movelh_ps(xy, _mm_load_ss(&v.z));
}
inline void store3(glm::vec3& v, __m128 m) {
    _mm_storel_pi(reinterpret_cast<__m64*>(&v.x), m);
    _mm_store_ss(&v.z, _mm_movehl_ps(m, m));
}
// glm::cross: (a.y * b.z - b.y * a.z, a.z * b.x - b.z * a.x, a.x * b.y - b.x * a.y).
inline __m128 cross(__m128 a, __m128 b) {
    const __m128 aYzx = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 0, 2, 1));
    const __m128 aZxy = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 1, 0, 2));
    const __m128 bYzx = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 0, 2, 1));
    const __m128 bZxy = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 1, 0, 2));
    return _mm_sub_ps(_mm_mul_ps(aYzx, bZxy), _mm_mul_ps(bYzx, aZxy));
}
#endif

// q * v, as glm has it: v + ((uv * w) + uuv) * 2 with uv = cross(q.xyz, v)
// and uuv = cross(q.xyz, uv).
#if defined(__SSE2__)
inline __m128 rotateLanes(const glm::quat& q, const glm::vec3& v) {
    static_assert(offsetof(glm::quat, x) == 0 && offsetof(glm::quat, w) == 12, "glm's quat as x, y, z, w");
    const __m128 qv = _mm_loadu_ps(&q.x);  // the w lane plays no part in either cross's first three
    const __m128 w = _mm_shuffle_ps(qv, qv, _MM_SHUFFLE(3, 3, 3, 3));
    const __m128 vv = load3(v);
    const __m128 uv = cross(qv, vv);
    const __m128 uuv = cross(qv, uv);
    return _mm_add_ps(vv, _mm_mul_ps(_mm_add_ps(_mm_mul_ps(uv, w), uuv), _mm_set1_ps(2.0f)));
}
#endif

inline glm::vec3 rotate(const glm::quat& q, const glm::vec3& v) {
#if defined(__SSE2__)
    glm::vec3 out;
    store3(out, rotateLanes(q, v));
    return out;
#else
    return q * v;
#endif
}

// target += q * v, each axis added as glm adds it.
inline void addRotated(glm::vec3& target, const glm::quat& q, const glm::vec3& v) {
#if defined(__SSE2__)
    store3(target, _mm_add_ps(load3(target), rotateLanes(q, v)));
#else
    target += q * v;
#endif
}

}  // namespace tb::simd
