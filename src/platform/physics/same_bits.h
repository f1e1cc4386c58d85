#pragma once
// Compares by bits, not by value, for the caches of the physics: the same
// bits give the same world shape, and a NaN that stays put counts as
// unchanged. Loads go through memcpy, which compiles to plain moves.
#include "platform/core/handle.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <cstring>

namespace tb::bits {

inline std::uint64_t load8(const void* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

inline std::uint32_t load4(const void* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline bool same(const glm::vec3& a, const glm::vec3& b) {
    return ((load8(&a) ^ load8(&b)) | (load4(&a.z) ^ load4(&b.z))) == 0;
}

inline bool same(const glm::quat& a, const glm::quat& b) {
    const auto* pa = reinterpret_cast<const unsigned char*>(&a);
    const auto* pb = reinterpret_cast<const unsigned char*>(&b);
    return ((load8(pa) ^ load8(pb)) | (load8(pa + 8) ^ load8(pb + 8))) == 0;
}

// One compare for index and generation.
inline bool same(const ObjectId& a, const ObjectId& b) {
    static_assert(sizeof(ObjectId) == 8);
    return load8(&a) == load8(&b);
}

}  // namespace tb::bits
