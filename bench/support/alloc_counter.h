#pragma once
// Heap allocations made by this process so far (benchmarks report the
// allocations of one iteration).
#include <cstdint>

namespace tb::bench {
std::uint64_t allocationCount();
}
