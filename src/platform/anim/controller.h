#pragma once
// An animation controller as data: named parameters (float, bool, trigger),
// states that drive float parameters (a constant or a curve over the state's
// time), and transitions on a bool, a trigger or the end of a one-shot state.
//
// Text form (TOML):
//   [[parameter]]  name = "Swim", type = "bool" | "float" | "trigger", default = false
//   [[state]]      name = "Idle", length = 1.0, loop = true
//   [state.drive]  Speed = 0.4                      # a constant
//                  Speed1 = [[0.0, 1.5], [0.6, 0.3]] # (time, value) keys, linear between
//   [[transition]] from = "Idle" (or "*": any state), to = "Swim",
//                  when = "Swim" (bool true or a trigger), "!Swim" (bool false) or "end"
// The first state is the entry state.
#include "platform/device/result.h"

#include <string>
#include <string_view>
#include <vector>

namespace tb {

struct AnimParameter {
    enum class Type { Float, Bool, Trigger };
    std::string name;
    Type type = Type::Float;
    float defaultFloat = 0.0f;
    bool defaultBool = false;
};

struct AnimCurve {
    std::vector<float> times, values;  // sorted by time
    float at(float t) const;
};

struct AnimDrive {
    int parameter = -1;  // index into parameters
    AnimCurve curve;     // a constant is a curve of one key
};

struct AnimState {
    std::string name;
    float length = 1.0f;
    bool loop = true;
    std::vector<AnimDrive> drives;
};

struct AnimTransition {
    enum class When { BoolTrue, BoolFalse, Trigger, End };
    int from = -1;  // -1: any state
    int to = 0;
    When when = When::End;
    int parameter = -1;
};

// Inline: every animator asks each of its drives every frame.
inline float AnimCurve::at(float t) const {
    if (times.size() == 1 || t <= times.front()) return values.front();
    if (t >= times.back()) return values.back();
    // The first key after t, as upper_bound finds it: curves have a handful
    // of keys and every animator asks each frame, so a scan beats the search.
    // Keys 0 and last bound t (above); the limit only holds off a NaN.
    const std::size_t last = times.size() - 1;
    std::size_t i = 1;
    while (i < last && !(t < times[i])) ++i;
    const float t0 = times[i - 1], t1 = times[i];
    const float f = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f;
    return values[i - 1] + (values[i] - values[i - 1]) * f;
}

struct AnimatorController {
    std::vector<AnimParameter> parameters;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;

    int parameterIndex(std::string_view name) const;
    int stateIndex(std::string_view name) const;
};

Result<AnimatorController> parseAnimatorController(std::string_view text, const std::string& sourceName);

}  // namespace tb
