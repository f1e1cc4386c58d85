#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace tb {
namespace {

// A seed must play the same game in the browser as natively: the draws are
// our own arithmetic, and that arithmetic is the one the native build's
// standard library used before, so old seeds and recordings keep their games.
TEST(Random, DrawsWhatTheNativeLibraryDrewForEverySeedAndRange) {
#if defined(__GLIBCXX__)
    const std::vector<std::pair<int, int>> ranges = {{0, 1},      {0, 2},    {0, 3},
                                                     {0, 10},     {0, 40},   {-7, 5},
                                                     {3, 4},      {0, 1000}, {-2147483647, 2147483647},
                                                     {0, 1 << 30}};
    for (std::uint64_t seed : {0ull, 1ull, 42ull, 2005649435037138556ull}) {
        Random ours;
        ours.seed(seed);
        std::mt19937_64 theirs(seed);
        for (int i = 0; i < 2000; ++i) {
            const auto [lo, hi] = ranges[static_cast<std::size_t>(i) % ranges.size()];
            if (i % 3 == 0) {
                const float want = std::uniform_real_distribution<float>(-2.5f, 7.0f)(theirs);
                ASSERT_EQ(ours.range(-2.5f, 7.0f), want) << "seed " << seed << ", draw " << i;
            } else {
                const int want = std::uniform_int_distribution<int>(lo, hi - 1)(theirs);
                ASSERT_EQ(ours.range(lo, hi), want) << "seed " << seed << ", draw " << i << ", [" << lo << ", " << hi;
            }
        }
    }
#else
    GTEST_SKIP() << "the reference draws are libstdc++'s";
#endif
}

// The same numbers under any library: what the web build draws for seed 7.
TEST(Random, KnownDrawsForOneSeed) {
    Random r;
    r.seed(7);
    std::vector<int> drawn(8);
    for (int& d : drawn) d = r.range(0, 40);
    EXPECT_EQ(drawn, (std::vector<int>{30, 37, 4, 35, 5, 2, 33, 36}));
}

TEST(Random, EmptyRangeGivesItsLowEnd) {
    Random r;
    r.seed(1);
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 2), 5);
    for (int i = 0; i < 1000; ++i) {
        const float f = r.value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
}

}  // namespace
}  // namespace tb
