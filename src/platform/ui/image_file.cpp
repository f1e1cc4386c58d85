#include "platform/ui/image_file.h"

#include "platform/device/data_file.h"

#include <stb/stb_image.h>

#include <fmt/format.h>

#include <climits>

namespace tb {

void ImagePixels::Free::operator()(std::uint8_t* p) const { stbi_image_free(p); }

namespace {

Status checkHeader(const std::string& bytes) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Status::failure("too large to decode");
    int w = 0, h = 0, channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    if (!stbi_info_from_memory(data, static_cast<int>(bytes.size()), &w, &h, &channels))
        return Status::failure(fmt::format("not a readable PNG ({})", stbi_failure_reason()));
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide)
        return Status::failure(fmt::format("{}x{} pixels, past the {} a side the game draws", w, h, kMaxImageSide));
    return success();
}

}  // namespace

Status checkImageFile(const std::string& dataDir, const std::string& relative) {
    const Result<std::string> bytes = readDataFile(dataDir, relative, DataKind::Image);
    if (!bytes) return Status::failure(bytes.error());
    return checkHeader(bytes.value());
}

Result<ImagePixels> decodeImage(const std::string& bytes) {
    using R = Result<ImagePixels>;
    if (Status st = checkHeader(bytes); !st) return R::failure(st.error());
    ImagePixels out;
    int channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    out.rgba.reset(stbi_load_from_memory(data, static_cast<int>(bytes.size()), &out.width, &out.height, &channels, 4));
    if (!out.rgba) return R::failure(fmt::format("not a readable PNG ({})", stbi_failure_reason()));
    return out;
}

Result<ImagePixels> readImageFile(const std::string& dataDir, const std::string& relative) {
    const Result<std::string> bytes = readDataFile(dataDir, relative, DataKind::Image);
    if (!bytes) return Result<ImagePixels>::failure(bytes.error());
    return decodeImage(bytes.value());
}

}  // namespace tb
