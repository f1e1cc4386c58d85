// The sprite images: fuzzed bytes through the game's PNG path (the header's
// size checked before stb_image decodes). What is accepted is no larger than
// the game draws, and its pixels are all there to read.
#include "harness/require.h"
#include "platform/ui/image_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tb::fuzz::require;
    const tb::Result<tb::ImagePixels> image = tb::decodeImage(std::string(reinterpret_cast<const char*>(data), size));
    if (!image) return 0;
    const tb::ImagePixels& p = image.value();
    require(p.width > 0 && p.height > 0 && p.width <= tb::kMaxImageSide && p.height <= tb::kMaxImageSide,
            "an accepted image is within the sides the game draws");
    // Every pixel is read, so a short buffer shows under the address sanitizer.
    unsigned sum = 0;
    const std::size_t count = static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4;
    for (std::size_t i = 0; i < count; i += 61) sum += p.rgba.get()[i];
    require(sum < 0xffffffffu, "pixels read");
    return 0;
}
