// The frame time the window hands the game: never nothing (a coarse clock
// reads the same twice), never a huge step, and what passed in between.
#include "platform/app/window/frame_seconds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tb {
namespace {

TEST(FrameSeconds, StaysBetweenTheShortestAndTheLongestFrame) {
    struct Case {
        double now, last;
        float expected;
    };
    const Case cases[] = {
        {10.0, 10.0, static_cast<float>(kShortestFrame)},  // the clock read the same time again
        {10.0, 10.5, static_cast<float>(kShortestFrame)},  // a clock that went back
        {10.0, 9.99, static_cast<float>(10.0 - 9.99)},
        {10.0, 2.0, static_cast<float>(kLongestFrame)},  // a stall
        {std::nan(""), 1.0, static_cast<float>(kShortestFrame)},
        {10.0, 9.999999, static_cast<float>(kShortestFrame)},  // under the shortest, as a replay's dt must be above 0
    };
    for (const Case& c : cases) EXPECT_EQ(frameSeconds(c.now, c.last), c.expected) << c.now << " after " << c.last;
}

}  // namespace
}  // namespace tb
