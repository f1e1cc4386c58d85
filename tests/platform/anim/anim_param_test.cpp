// Parameter handles must act exactly like the by-name calls, also when the
// animator they are used with changes controller or is another animator.
#include "platform/anim/anim_param.h"
#include "platform/anim/animator.h"
#include "platform/anim/controller.h"
#include "platform/anim/loop_time.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>

namespace tb {
namespace {

// Checks two shortcuts against the plain calls they must match: parameter handles against the
// by-name calls of an animator, and loopTime against std::fmod. The handle tests put small parsed
// controllers on the fixture's two animators and mix handle and name calls, so that a value
// written one way is read back the other. The loop tests compare bit patterns over fixed edge
// cases and long random runs from fixed seeds, so a failure comes back on the next run.
std::shared_ptr<const AnimatorController> controllerOf(const char* text) {
    Result<AnimatorController> r = parseAnimatorController(text, "test");
    EXPECT_TRUE(r.ok()) << r.error();
    // The EXPECT above records a failure without stopping, so a failed parse must not reach
    // value(). The null returned instead means no controller to setController().
    return r.ok() ? std::make_shared<const AnimatorController>(r.value()) : nullptr;
}

// The two controllers hold the same parameters in opposite order: Speed comes first here and
// second in kSwimFirst. A handle that kept its place from one would hit Swim in the other.
const char* kSpeedFirst =
    "[[parameter]]\nname = \"Speed\"\n[[parameter]]\nname = \"Swim\"\ntype = \"bool\"\n"
    "[[state]]\nname = \"A\"\n";
const char* kSwimFirst =
    "[[parameter]]\nname = \"Swim\"\ntype = \"bool\"\n[[parameter]]\nname = \"Speed\"\n"
    "[[state]]\nname = \"A\"\n";

class AnimParamTest : public ::testing::Test {
protected:
    test::TestEngine engine{{false}};
    void SetUp() override {
        engine.loadText(
            "[[object]]\nname = \"A\"\ncomponents = [{ type = \"Animator\" }]\n"
            "[[object]]\nname = \"B\"\ncomponents = [{ type = \"Animator\" }]\n");
    }
    Animator& at(const char* path) { return engine.at(path).component<Animator>(); }
};

TEST_F(AnimParamTest, ReadsAndWritesWhatTheNamedCallsDo) {
    Animator& a = at("A");
    // The handles are made before the animator has a controller, so they cannot be tied to a
    // parameter on construction and have to find it when used.
    const AnimParam speed("Speed"), swim("Swim"), unknown("Unknown");
    EXPECT_FLOAT_EQ(a.getFloat(speed), 0.0f) << "no controller yet: reads as 0";
    a.setController(controllerOf(kSpeedFirst));
    a.setFloat(speed, 2.5f);
    EXPECT_FLOAT_EQ(a.getFloat("Speed"), 2.5f);
    a.setBool("Swim", true);
    EXPECT_TRUE(a.getBool(swim));
    // Swim is a bool, not a trigger; resetTrigger() clears it to false all the same.
    a.resetTrigger(swim);
    EXPECT_FALSE(a.getBool("Swim"));
    a.setFloat(unknown, 1.0f);
    EXPECT_FLOAT_EQ(a.getFloat(unknown), 0.0f) << "a name the controller lacks changes nothing";
}

TEST_F(AnimParamTest, FindsTheNameAgainInAnotherController) {
    Animator& a = at("A");
    Animator& b = at("B");
    const AnimParam speed("Speed");
    a.setController(controllerOf(kSpeedFirst));
    b.setController(controllerOf(kSwimFirst));
    a.setFloat("Speed", 1.0f);
    b.setFloat("Speed", 2.0f);
    // Reading A, then B, then A again makes the handle find its place anew each time, as Speed
    // changes position between the two controllers.
    EXPECT_FLOAT_EQ(a.getFloat(speed), 1.0f);
    EXPECT_FLOAT_EQ(b.getFloat(speed), 2.0f) << "one handle, two animators with the parameter at other places";
    EXPECT_FLOAT_EQ(a.getFloat(speed), 1.0f);

    // The handle last read through the controller that goes away here, so it must neither look
    // into that one again nor keep its position: Speed moves from first to second.
    a.setController(controllerOf(kSwimFirst));  // the old controller is freed here
    a.setFloat("Speed", 3.0f);
    EXPECT_FLOAT_EQ(a.getFloat(speed), 3.0f);
    EXPECT_FALSE(a.getBool("Swim"));
    // Without a controller the handle reads 0 again, although it had found its parameter before.
    a.setController(nullptr);
    EXPECT_FLOAT_EQ(a.getFloat(speed), 0.0f);
}

// Copies the bytes, as reading a float through an integer pointer is undefined behaviour in C++.
std::uint32_t bitsOf(float x) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}
// Stricter than ==, which calls 0 and -0 equal although their bits differ. It also finds two NaNs
// equal if their bits agree, which == never does.
bool sameBits(float x, float y) { return bitsOf(x) == bitsOf(y); }

TEST(LoopTime, IsFmodBitForBit) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float edges[][2] = {{0.0f, 1.0f},  {-0.0f, 1.0f}, {1.0f, 1.0f},   {2.0f, 1.0f},     {0.8f, 0.8f},
                              {1.6f, 0.8f},  {2.4f, 0.8f},  {40.02f, 1.0f}, {-0.5f, 1.0f},    {inf, 1.0f},
                              {nan, 1.0f},   {3.0f, inf},   {3.0f, 0.0f},   {3.0f, -0.7f},    {3.0f, nan},
                              {1e30f, 0.3f}, {1e9f, 0.1f},  {7e7f, 0.25f},  {1e-40f, 1e-41f}, {0.3f, 0.1f}};
    for (const auto& e : edges) {
        const float want = std::fmod(e[0], e[1]), got = loopTime(e[0], e[1]);
        // A NaN can have many bit patterns, so where fmod gives one, any NaN will do.
        EXPECT_TRUE(sameBits(want, got) || (std::isnan(want) && std::isnan(got)))
            << e[0] << " mod " << e[1] << ": " << got << " instead of " << want;
    }
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> length(0.01f, 5.0f), laps(0.0f, 1.0e5f);
    for (int i = 0; i < 200000; ++i) {
        const float l = length(rng), t = laps(rng) * l;
        ASSERT_TRUE(sameBits(std::fmod(t, l), loopTime(t, l))) << t << " mod " << l;
        // The product is rounded to a float and may land just under or just over the exact
        // multiple. The remainder is then almost l or almost 0, so a loop count that is off by one
        // shows here.
        const float whole = std::floor(laps(rng)) * l;  // on or next to a whole number of laps
        ASSERT_TRUE(sameBits(std::fmod(whole, l), loopTime(whole, l))) << whole << " mod " << l;
    }
}

// The form that starts from the last call's loop count: an animator's time,
// a frame further each call, across many loops and states (a new length, the
// time back at 0 or jumping ahead) and the edge cases, always fmod's bits.
TEST(LoopTime, FromTheLastLoopCountIsFmodBitForBit) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> length(0.05f, 3.0f), frame(0.001f, 0.05f), chance(0.0f, 1.0f);
    // Carried from call to call and never reset here, even when the length or the time jumps, so
    // loopTime has to cope with a count that no longer fits.
    double loops = 0.0;
    float l = 1.2f, t = 0.0f;
    for (int i = 0; i < 300000; ++i) {
        // One roll picks the step. The rare cases together take 1.2 % of the calls, and the rest
        // move on by one frame.
        const float roll = chance(rng);
        if (roll < 0.001f) {
            l = length(rng);  // another state
            t = 0.0f;
        } else if (roll < 0.002f) {
            t *= 40.0f;  // far ahead
        } else if (roll < 0.0025f) {
            t = -t;  // before the start: fmod's own answer
        } else if (roll < 0.01f) {
            t = std::max(0.0f, t - frame(rng));  // a little back, perhaps into the loop before
        } else if (roll < 0.012f) {
            // The count can now be too high for an unchanged time: 2.0001 s holds two loops of 1 s
            // but only one of 1.0001 s, as two of those take 2.0002 s.
            l *= 1.0001f;  // a slightly longer loop under the same time
        } else {
            // fabs brings the time back above 0 after a step that made it negative.
            t = std::fabs(t) + frame(rng);
        }
        const float want = std::fmod(t, l), got = loopTime(t, l, loops);
        ASSERT_TRUE(sameBits(want, got)) << t << " mod " << l << " after " << loops << " loops";
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // These run with the loop count left over from the long walk, so the edge cases are met with a
    // count that has nothing to do with them.
    const float edges[][2] = {{inf, l}, {-inf, l}, {nan, l}, {3.0f, inf}, {3.0f, -inf}, {3.0f, nan}, {3.0f, 0.0f}};
    for (const auto& e : edges) {
        const float want = std::fmod(e[0], e[1]), got = loopTime(e[0], e[1], loops);
        EXPECT_TRUE(sameBits(want, got) || (std::isnan(want) && std::isnan(got))) << e[0] << " mod " << e[1];
    }
}

}  // namespace
}  // namespace tb
