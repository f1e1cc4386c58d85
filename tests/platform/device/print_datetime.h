#pragma once
// Readable failure messages for date-times in this folder's tests.
#include "platform/device/datetime.h"

#include <fmt/format.h>

#include <ostream>

namespace tb {

inline void PrintTo(const LocalDateTime& t, std::ostream* os) {
    *os << fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

}  // namespace tb
