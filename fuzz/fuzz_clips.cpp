// The clip table (assets/models/clips.toml): fuzzed TOML through the table's
// parser; whatever is accepted holds only figures a pose can use.
#include "harness/require.h"
#include "platform/model/clip_table.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Takes one model's rules and fails on the first figure out of range. The weight needs no
// finiteness check, since NaN fails both comparisons and infinity fails the upper one.
void requireUsable(const tb::ClipRules& rules) {
    using tb::fuzz::require;
    for (const auto& [name, c] : rules.clips) {
        require(std::isfinite(c.pace) && std::abs(c.pace) <= 100.0f, "a pace is finite and bounded");
        require(c.weight >= 0.0f && c.weight <= 1.0f, "a weight is from 0 to 1");
    }
    // Positive alone is not enough, because infinity would pass.
    require(std::isfinite(rules.paceAt) && rules.paceAt > 0.0f, "pace_at is a positive number");
    require(std::isfinite(rules.leastPace), "least_pace is finite");
    require(std::isfinite(rules.turnFull) && rules.turnFull > 0.0f, "turn_full is a positive number");
}

}  // namespace

// Each input must end in one of two ways: a one-line error, or a table whose rules hold usable
// figures for every model name asked below.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes carry no terminator, so the length travels with the view.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tb::Result<tb::ClipTable> table = tb::ClipTable::parse(text, "clips.toml");
    if (!table) {
        tb::fuzz::require(table.error().find('\n') == std::string::npos, "an error is one line");
        return 0;
    }
    requireUsable(table.value().rulesFor("default-or-none"));
    for (const char* model : {"shark0", "fish", "swimmer_man"}) requireUsable(table.value().rulesFor(model));
    return 0;
}
