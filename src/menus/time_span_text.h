#pragma once
// A time span as diagnostic text: [-][d.]hh:mm:ss (whole seconds only).
#include "platform/device/datetime.h"

#include <string>

namespace tb::game {

std::string timeSpanText(const TimeSpan& span);

}  // namespace tb::game
