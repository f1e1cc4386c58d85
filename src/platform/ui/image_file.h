#pragma once
// A PNG of the data folder, read through the bounded reader and measured
// from its header before a pixel is decoded: a small file can declare
// 16000x16000 pixels, a gigabyte once decoded, so a side past kMaxSide is
// refused first. The error is the reason alone, for the caller's line.
#include "platform/device/result.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tb {

struct ImagePixels {
    struct Free {
        void operator()(std::uint8_t* p) const;  // stb_image's own free
    };
    std::unique_ptr<std::uint8_t, Free> rgba;
    int width = 0, height = 0;
};

inline constexpr int kMaxImageSide = 4096;

// The header's size, or why the file is no image the game draws.
Status checkImageFile(const std::string& dataDir, const std::string& relative);
// The RGBA pixels, or why not.
Result<ImagePixels> readImageFile(const std::string& dataDir, const std::string& relative);
// The same on bytes already read (the fuzz target's way in).
Result<ImagePixels> decodeImage(const std::string& bytes);

}  // namespace tb
