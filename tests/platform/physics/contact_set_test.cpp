#include "platform/physics/contact_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace tb {
namespace {

// Many steps of pairs coming and going, past the first growth of the table,
// against a plain set: new pairs, ended pairs and lookups must all agree.
// Keys are drawn from a small range so that probe runs collide and the gaps
// left by dropped pairs get closed over and over. Half the keys are marked
// with a hint kept from their last mark, which drops elsewhere make stale.
TEST(ContactSet, AgreesWithASetOverManySteps) {
    ContactSet set;
    std::set<std::uint64_t> model;
    std::map<std::uint64_t, std::uint32_t> hints;
    auto mark = [&](std::uint64_t k) { return k % 2 ? set.mark(k) : set.mark(k, hints[k]); };
    std::mt19937 rng(7);
    for (int step = 0; step < 400; ++step) {
        const std::size_t wanted = step < 200 ? 40 + static_cast<std::size_t>(step) * 4 : 60;
        std::set<std::uint64_t> touching;
        while (touching.size() < wanted) touching.insert((std::uint64_t(rng() % 64) << 32) | (rng() % 64));
        set.beginStep();
        for (std::uint64_t k : touching) {
            ASSERT_EQ(mark(k), model.count(k) == 0) << "step " << step;
            ASSERT_FALSE(mark(k)) << "a pair met twice in a step is new once";
        }
        std::vector<std::uint64_t> ended;
        std::vector<std::uint64_t> expected;
        std::set_difference(model.begin(), model.end(), touching.begin(), touching.end(), std::back_inserter(expected));
        ASSERT_EQ(set.allKept(0), expected.empty()) << "step " << step << ": each pair counted once as marked";
        set.dropUnmarked([&](std::uint64_t k) { ended.push_back(k); });
        std::sort(ended.begin(), ended.end());
        ASSERT_EQ(ended, expected) << "step " << step;
        model = touching;
        ASSERT_EQ(set.size(), model.size());
        for (std::uint64_t k = 0; k < 64; ++k) ASSERT_EQ(set.contains((k << 32) | k), model.count((k << 32) | k) == 1);
    }
}

// A pair its holder keeps stays without marks while the holder says so, and
// counts as kept; a plain mark takes it from its holder.
TEST(ContactSet, HeldPairsStayWhileTheirHolderKeepsThem) {
    ContactSet set;
    std::uint32_t hints[6] = {};
    set.beginStep();
    for (std::uint32_t k = 0; k < 6; ++k) EXPECT_TRUE(set.markFor(k, hints[k], k % 3 + 1));  // holders 1, 2, 3
    auto keeps = [](std::uint32_t holder) { return holder != 2; };
    std::vector<std::uint64_t> ended;
    auto endStep = [&] {
        ended.clear();
        set.dropUnmarked([&](std::uint64_t k) { ended.push_back(k); }, keeps);
        std::sort(ended.begin(), ended.end());
    };
    set.beginStep();
    set.mark(5);  // holder 3's second pair, marked plainly: no longer held
    EXPECT_FALSE(set.allKept(3)) << "0, 3 and 2 held and 5 marked, but not holder 2's";
    endStep();
    EXPECT_EQ(ended, (std::vector<std::uint64_t>{1, 4}));
    set.beginStep();
    EXPECT_FALSE(set.allKept(3)) << "5 is neither marked nor held";
    endStep();
    EXPECT_EQ(ended, (std::vector<std::uint64_t>{5}));
    set.beginStep();
    EXPECT_TRUE(set.allKept(3));
    endStep();
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(set.size(), 3u);
}

TEST(ContactSet, DropIfRemovesOnlyTheMatchingPairsAndTheRestStayFindable) {
    ContactSet set;
    set.beginStep();
    for (std::uint64_t a = 0; a < 30; ++a) set.mark((a << 32) | (a + 1));
    set.dropIf([](std::uint64_t k) { return (k >> 32) % 3 == 0; });
    EXPECT_EQ(set.size(), 20u);
    for (std::uint64_t a = 0; a < 30; ++a) EXPECT_EQ(set.contains((a << 32) | (a + 1)), a % 3 != 0) << a;
    set.beginStep();
    EXPECT_FALSE(set.mark((1ull << 32) | 2)) << "a pair kept by dropIf is not new";
}

}  // namespace
}  // namespace tb
