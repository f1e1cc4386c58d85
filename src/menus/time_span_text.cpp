/*
 * Formats the absolute size and puts the sign in front, so -90 seconds becomes "-00:01:30"; the
 * day part appears only when nonzero.
 */
#include "menus/time_span_text.h"

#include <fmt/format.h>

namespace tb::game {

std::string timeSpanText(const TimeSpan& span) {
    const TimeSpan size{span.totalSeconds < 0 ? -span.totalSeconds : span.totalSeconds};
    std::string out = span.totalSeconds < 0 ? "-" : "";
    if (size.days() != 0) out += fmt::format("{}.", size.days());
    return out + fmt::format("{:02}:{:02}:{:02}", size.hours(), size.minutes(), size.seconds());
}

}  // namespace tb::game
