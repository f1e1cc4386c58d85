/*
 * Parses the words of a tap, drag or key command and plays them into a GestureSink, running driver
 * frames between the steps. Each line is checked before the first sink call, so a refused one
 * delivers nothing. InputGestures is the sink that passes the steps straight to Input.
 */
#include "platform/driver/gestures.h"

#include "platform/driver/driver.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tb {

namespace {

Status usage(std::string_view prefix, std::string_view line) {
    return Status::failure(fmt::format("usage: {}{}", prefix, line));
}

// The words from `from` on, exactly `count` finite numbers.
bool numbers(const std::vector<std::string>& words, std::size_t from, std::size_t count, double* out) {
    // An exact match, so a missing word and a surplus one are both refused.
    if (words.size() != from + count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& s = words[from + i];
        char* end = nullptr;
        out[i] = std::strtod(s.c_str(), &end);
        // strtod stops at the first character it cannot read: "12px" leaves end at the p and
        // fails. The finite test refuses "nan", "inf" and an overflowing "1e999".
        if (s.empty() || *end != '\0' || !std::isfinite(out[i])) return false;
    }
    return true;
}

glm::vec2 point(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

}  // namespace

void InputGestures::press(Pointer, glm::vec2 at) {
    // The button call carries no position, so the move has to come first to place the press.
    input_.pointerMove(at);
    input_.pointerButton(true);
}

void InputGestures::move(Pointer, glm::vec2 at) { input_.pointerMove(at); }

void InputGestures::release(Pointer, glm::vec2) { input_.pointerButton(false); }

void InputGestures::key(int code, bool down) { input_.keyEvent(code, down); }

Status tapGesture(Driver& driver, GestureSink& sink, const std::vector<std::string>& words, std::string_view prefix) {
    double v[2];
    if (!numbers(words, 0, 2, v)) return usage(prefix, "tap X Y");
    const glm::vec2 at = point(v[0], v[1]);
    sink.press(GestureSink::Pointer::Mouse, at);
    sink.release(GestureSink::Pointer::Mouse, at);
    driver.frames(1);
    return success();
}

Status dragGesture(Driver& driver, GestureSink& sink, const std::vector<std::string>& words, std::string_view prefix) {
    double v[5];
    // The limit is tested on the double, before the cast below, so the frame count fits an int.
    if (!numbers(words, 0, 5, v) || v[4] < 0 || std::round(v[4] / driver.frameTime()) > kMostFramesOfACommand)
        return usage(prefix, "drag X1 Y1 X2 Y2 SECONDS");
    // Half a second at 1/60 gives 30 steps; 0 seconds gives 1, which keeps the division by n
    // valid.
    const int n = std::max(1, static_cast<int>(std::lround(v[4] / driver.frameTime())));
    const auto finger = GestureSink::Pointer::Finger;
    for (int i = 0; i <= n && !driver.engine().quitRequested(); ++i) {
        const double t = static_cast<double>(i) / n;
        // Worked out from the start point each time, so rounding does not add up: from 100 to 400
        // in 30 steps, step 10 is at 200.
        const glm::vec2 at = point(v[0] + (v[2] - v[0]) * t, v[1] + (v[3] - v[1]) * t);
        if (i == 0)
            sink.press(finger, at);
        else
            sink.move(finger, at);
        if (i == n) sink.release(finger, at);
        driver.frames(1);  // a recording counts it
    }
    return success();
}

Status keyGesture(Driver& driver, GestureSink& sink, const std::vector<std::string>& words, std::string_view prefix) {
    if (words.size() != 2) return usage(prefix, "key down|up|tap NAME");
    const std::string& how = words[0];
    const int code = Input::keyCode(words[1]);
    if (code < 0) return Status::failure(fmt::format("unknown key \"{}\"", shownName(words[1])));
    if (how == "down" || how == "up") {
        sink.key(code, how == "down");
        driver.frames(1);
    } else if (how == "tap") {
        // The frame between down and up lets the game run once with the key held.
        sink.key(code, true);
        driver.frames(1);
        sink.key(code, false);
        driver.frames(1);
    } else {
        return usage(prefix, "key down|up|tap NAME");
    }
    return success();
}

}  // namespace tb
