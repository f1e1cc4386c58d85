// The font: fuzzed bytes as a font file through the game's way in (only a
// font this build shipped reaches stb_truetype, which trusts its input), and
// the same bytes as a text laid out with the shipped font: UTF-8 read a code
// point at a time, measured and wrapped at a few widths. The renderer's font
// code is built here without a GPU: the two calls that would draw are stubs
// (harness/font_stubs.cpp).
#include "harness/require.h"
#include "platform/device/shipped_files.h"
#include "platform/render/font.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

const tb::Font& shippedFont() {
    static const std::unique_ptr<tb::Font> font = [] {
        std::string why;
        auto f = tb::Font::measure(TIDEBITE_SOURCE_DATA_DIR, "assets/fonts/DejaVuSans-Bold.ttf", &why);
        tb::fuzz::require(f != nullptr, "the shipped font loads");
        return f;
    }();
    return *font;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tb::fuzz::require;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string why;
    const std::unique_ptr<tb::Font> font = tb::Font::measureBytes(bytes, &why);
    require(font == nullptr || tb::isShippedFile(bytes), "only the shipped font loads");
    require(font != nullptr || !why.empty(), "a refused font says why");

    const tb::Font& shipped = shippedFont();
    const std::string_view text(bytes.data(), std::min<std::size_t>(bytes.size(), 2048));
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t before = i;
        (void)tb::nextCodepoint(text, i);
        require(i > before && i <= text.size(), "each code point moves on and stays in the text");
    }
    const float width = shipped.lineWidth(text, 28.0f);
    require(std::isfinite(width) && width >= 0.0f, "a line's width is a length");
    for (float box : {1.0f, 120.0f, 2000.0f}) {
        const auto lines = shipped.wrap(text, 28.0f, box);
        require(!lines.empty(), "a wrapped text has a line");
    }
    return 0;
}
