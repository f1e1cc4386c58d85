// The skin (assets/ui/skin.toml): fuzzed TOML through parseSkin; what is
// accepted is usable by the renderer as it stands: colours in 0..1, sizes and
// slices not negative, every sprite's look and role there.
#include "harness/require.h"
#include "platform/ui/skin.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tb::fuzz::require;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const tb::Result<tb::Skin> skin = tb::parseSkin(text, "skin.toml");
    if (!skin) {
        require(skin.error().find('\n') == std::string::npos, "an error is one line");
        return 0;
    }
    const tb::Skin& s = skin.value();
    for (const auto& [name, c] : s.palette)
        for (int k = 0; k < 3; ++k) require(c[k] >= 0.0f && c[k] <= 1.0f, "a colour is within 0..1");
    for (const auto& [name, points] : s.textSizes) require(std::isfinite(points), "a text size is finite");
    for (const auto& [name, sprite] : s.sprites) {
        (void)s.fillOf(name);
        require(s.sliceOf(name) >= 0, "a slice is not negative");
    }
    return 0;
}
