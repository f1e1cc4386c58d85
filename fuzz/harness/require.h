#pragma once
// A broken promise found by a fuzz input: say which one and abort, so the
// fuzzer keeps the input as a crash and the replay test fails on it.
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tb::fuzz {

inline void require(bool holds, std::string_view promise) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken: %.*s\n", static_cast<int>(promise.size()), promise.data());
    std::abort();
}

}  // namespace tb::fuzz
