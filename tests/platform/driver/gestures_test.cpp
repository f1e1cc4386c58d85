// The pointer and key gestures the driver and the window build share: the
// steps each sends between frames, and the lines each refuses before sending
// anything.
#include "platform/driver/gestures.h"

#include "platform/driver/driver.h"
#include "platform/input/input.h"
#include "support/engine_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tb {
namespace {

// Writes each step to one string. The fixture's frame callback appends `frame; ` to the same
// string, so a single comparison checks both the steps and where the frames fall between them.
class RecordingSink final : public GestureSink {
public:
    std::string steps;
    void press(Pointer p, glm::vec2 at) override { note("press", p, at); }
    void move(Pointer p, glm::vec2 at) override { note("move", p, at); }
    void release(Pointer p, glm::vec2 at) override { note("release", p, at); }
    void key(int code, bool down) override { steps += fmt::format("key {} {}; ", code, down ? "down" : "up"); }

private:
    void note(const char* what, Pointer p, glm::vec2 at) {
        steps += fmt::format("{} {} {} {}; ", what, p == Pointer::Mouse ? "mouse" : "finger", at.x, at.y);
    }
};

class Gestures : public ::testing::Test {
protected:
    using Gesture = Status (*)(Driver&, GestureSink&, const std::vector<std::string>&, std::string_view);
    // `window ` is the prefix that usage errors put before the gesture's name, as in `usage:
    // window tap X Y`.
    Status run(Gesture gesture, const std::vector<std::string>& words) {
        return gesture(driver, sink, words, "window ");
    }
    test::TestEngine engine{{false}};
    RecordingSink sink;
    std::ostringstream out;
    Driver driver{engine.engine(), out, 1.0f / 60.0f, [this] { sink.steps += "frame; "; }};
};

TEST_F(Gestures, EachSendsItsStepsBetweenFrames) {
    const int a = Input::keyCode("a");
    struct Case {
        Gesture gesture;
        std::vector<std::string> words;
        std::string steps;
    };
    // A drag of 0.05 s at 1/60 s a frame makes 3 moves, each a third of the way: 10 20, 20 40, 30
    // 60. The release follows the last move with no frame between them. A drag of 0 s still makes
    // one move, straight to the end point.
    const Case cases[] = {
        {tapGesture, {"10", "20"}, "press mouse 10 20; release mouse 10 20; frame; "},
        {dragGesture,
         {"0", "0", "30", "60", "0.05"},
         "press finger 0 0; frame; move finger 10 20; frame; move finger 20 40; frame; move finger 30 60; release "
         "finger 30 60; frame; "},
        {dragGesture,
         {"5", "5", "9", "9", "0"},
         "press finger 5 5; frame; move finger 9 9; release finger 9 9; frame; "},
        {keyGesture, {"tap", "a"}, fmt::format("key {0} down; frame; key {0} up; frame; ", a)},
        {keyGesture, {"up", "a"}, fmt::format("key {} up; frame; ", a)},
    };
    for (const Case& c : cases) {
        // The cases share one sink, so the steps of the case before must go first.
        sink.steps.clear();
        const Status s = run(c.gesture, c.words);
        ASSERT_TRUE(s) << s.error();
        EXPECT_EQ(sink.steps, c.steps);
    }
}

// The window's drag once had no bound on its frames: a slip such as 1e9
// seconds ran for ever.
TEST_F(Gestures, ABadLineIsRefusedBeforeAnyStep) {
    struct Case {
        Gesture gesture;
        std::vector<std::string> words;
        std::string error;
    };
    // A negative time, a coordinate that is not a number, a missing word and an unknown action all
    // give the usage line. A well-formed line with an unknown key name gets its own message,
    // without the prefix.
    const Case cases[] = {
        {dragGesture, {"0", "0", "1", "1", "1e9"}, "usage: window drag X1 Y1 X2 Y2 SECONDS"},
        {dragGesture, {"0", "0", "1", "1", "-1"}, "usage: window drag X1 Y1 X2 Y2 SECONDS"},
        {dragGesture, {"0", "0", "1", "nan", "1"}, "usage: window drag X1 Y1 X2 Y2 SECONDS"},
        {tapGesture, {"1"}, "usage: window tap X Y"},
        {keyGesture, {"press", "a"}, "usage: window key down|up|tap NAME"},
        {keyGesture, {"tap", "nosuch"}, "unknown key \"nosuch\""},
    };
    for (const Case& c : cases) {
        const Status s = run(c.gesture, c.words);
        ASSERT_FALSE(s);
        EXPECT_EQ(s.error(), c.error);
    }
    // The loop never clears the sink, so this one check covers every case; since frames are noted
    // there too, it also shows that none ran.
    EXPECT_EQ(sink.steps, "");
}

}  // namespace
}  // namespace tb
