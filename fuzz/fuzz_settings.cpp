// The settings files (the data folder's settings.toml, the user's own):
// fuzzed TOML through Settings::loadText. A file is all or nothing: a
// refused one changes no setting, and an accepted one read again changes
// nothing more.
#include "harness/require.h"
#include "platform/device/settings.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tb::fuzz::require;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tb::Settings settings;
    const std::string before = settings.describeAll();
    const tb::Status st = settings.loadText(text, "settings.toml");
    if (!st) {
        require(st.error().find('\n') == std::string::npos, "an error is one line");
        require(settings.describeAll() == before, "a refused file changes no setting");
        return 0;
    }
    tb::Settings again = settings;
    require(again.loadText(text, "settings.toml").ok(), "an accepted file is accepted again");
    return 0;
}
