/*
 * Turns the spec text into an inclusive range of levels, splitting at the first dash and checking
 * both ends with the same parser.
 */
#include "autopilot/autoplay_levels.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace tb::autopilot {

namespace {

bool parseLevel(std::string_view text, int& out) {
    const std::string s(text);
    // strtol would accept leading spaces and a sign; only digits pass here.
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    const long v = std::strtol(s.c_str(), nullptr, 10);
    if (errno != 0 || v < 1 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

Result<LevelRange> parseAutoplaySpec(std::string_view spec) {
    using R = Result<LevelRange>;
    LevelRange r;
    const std::size_t dash = spec.find('-');
    // A lone "3" is parsed into both ends, giving 3 to 3. In "1-2-3" the second part is "2-3",
    // whose dash fails the digit check.
    const bool ok = dash == std::string_view::npos
                        ? parseLevel(spec, r.first) && parseLevel(spec, r.last)
                        : parseLevel(spec.substr(0, dash), r.first) && parseLevel(spec.substr(dash + 1), r.last);
    if (!ok || r.last < r.first)
        return R::failure(fmt::format("--autoplay \"{}\": give a level (3) or a rising range of levels (1-20)", spec));
    return r;
}

}  // namespace tb::autopilot
