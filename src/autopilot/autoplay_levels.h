#pragma once
// Which levels the autopilot plays: "3" (one level) or "1-20" (a range).
#include "platform/device/result.h"

#include <string_view>

namespace tb::autopilot {

struct LevelRange {
    int first = 1;
    int last = 1;
};

// Levels are 1 or more; a range runs upwards.
Result<LevelRange> parseAutoplaySpec(std::string_view spec);

}  // namespace tb::autopilot
