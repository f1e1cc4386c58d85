#pragma once
// Checked handles: a slot index and the generation the slot had when the
// handle was made. A destroyed object bumps its slot's generation, so old
// handles resolve to nothing instead of dangling.
#include <cstdint>
#include <limits>

namespace tb {

struct ObjectId {
    std::uint32_t index = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t generation = 0;
    bool isNull() const { return index == std::numeric_limits<std::uint32_t>::max(); }
    friend bool operator==(ObjectId, ObjectId) = default;
};

struct ComponentId {
    std::uint32_t index = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t generation = 0;
    bool isNull() const { return index == std::numeric_limits<std::uint32_t>::max(); }
    friend bool operator==(ComponentId, ComponentId) = default;
};

}  // namespace tb
