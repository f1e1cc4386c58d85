// A key's press and release count for the frame they arrive in, and only
// that one, however many frames pass with nothing happening in between.
#include "platform/input/input.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

struct KeyState {
    bool held, down, up;
};

void expectKey(const Input& in, int code, KeyState want, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(in.getKey(code), want.held);
    EXPECT_EQ(in.getKeyDown(code), want.down);
    EXPECT_EQ(in.getKeyUp(code), want.up);
}

TEST(InputTest, PressAndReleaseLastOneFrameEach) {
    Input in;
    const int space = Input::keyCode("space"), a = Input::keyCode("a");
    in.keyEvent(space, true);
    expectKey(in, space, {true, true, false}, "pressed");
    in.endFrame();
    expectKey(in, space, {true, false, false}, "held, the frame after");
    in.keyEvent(space, true);  // a repeat while held is no new press
    expectKey(in, space, {true, false, false}, "repeated");
    in.endFrame();
    in.endFrame();
    in.keyEvent(space, false);
    expectKey(in, space, {false, false, true}, "released after quiet frames");
    in.endFrame();
    expectKey(in, space, {false, false, false}, "the frame after the release");
    // Pressed and released within one frame: both edges show, then neither.
    in.keyEvent(a, true);
    in.keyEvent(a, false);
    expectKey(in, a, {false, true, true}, "tapped");
    in.endFrame();
    expectKey(in, a, {false, false, false}, "after the tap");
    // A press taken by something drawn over the game, then a press of another key.
    in.keyEvent(a, true);
    in.consumeKeyDown(a);
    in.keyEvent(space, true);
    expectKey(in, a, {true, false, false}, "press consumed");
    expectKey(in, space, {true, true, false}, "the other key");
    in.endFrame();
    expectKey(in, space, {true, false, false}, "the other key, next frame");
}

}  // namespace
}  // namespace tb
