#pragma once
// The driver's pointer and key gestures (`tap`, `drag`, `key`), once for
// every way of delivering them: the headless driver hands each step to
// Input (InputGestures), a window build pushes it onto the window's event
// queue. Positions are reference pixels of the 1280x720 layout.
#include "platform/device/result.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace tb {

class Driver;
class Input;

class GestureSink {
public:
    // A tap is a click, a drag a finger's (headless, both are the one pointer).
    enum class Pointer { Mouse, Finger };
    virtual ~GestureSink() = default;
    virtual void press(Pointer pointer, glm::vec2 at) = 0;  // there, and pressed
    virtual void move(Pointer pointer, glm::vec2 at) = 0;
    virtual void release(Pointer pointer, glm::vec2 at) = 0;
    virtual void key(int code, bool down) = 0;
};

class InputGestures final : public GestureSink {
public:
    explicit InputGestures(Input& input) : input_(input) {}
    void press(Pointer pointer, glm::vec2 at) override;
    void move(Pointer pointer, glm::vec2 at) override;
    void release(Pointer pointer, glm::vec2 at) override;
    void key(int code, bool down) override;

private:
    Input& input_;
};

// Each reads the command's words (those after its name), runs the gesture
// over the driver's frames, and says what is wrong with a bad line; `prefix`
// goes before the command's name in its usage line ("window ").
// tap X Y: pressed and released in one frame.
Status tapGesture(Driver& driver, GestureSink& sink, const std::vector<std::string>& words, std::string_view prefix);
// drag X1 Y1 X2 Y2 SECONDS: pressed at the start, moved along a straight
// line a step each frame, released at the end (at least one frame).
Status dragGesture(Driver& driver, GestureSink& sink, const std::vector<std::string>& words, std::string_view prefix);
// key down|up|tap NAME: down or up, then a frame; a tap is down, a frame,
// up, a frame.
Status keyGesture(Driver& driver, GestureSink& sink, const std::vector<std::string>& words, std::string_view prefix);

// More frames than this in one command is a typing slip (a day and more of
// game time).
constexpr double kMostFramesOfACommand = 100000000;

}  // namespace tb
