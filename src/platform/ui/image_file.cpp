/*
 * Turns PNG bytes into RGBA pixels, or only tells whether their header would be accepted. Both
 * routes run the same checks in order: total size, chunk walk, then the dimensions stb_image reads
 * from the header. Only decoding goes on to allocate pixels, so an oversized picture is refused
 * before it costs memory. Failures travel back as a reason in the result, and no state is kept
 * between calls.
 */
#include "platform/ui/image_file.h"

#include "platform/device/data_file.h"

#include <stb/stb_image.h>

#include <fmt/format.h>

#include <climits>
#include <string_view>

namespace tb {

void ImagePixels::Free::operator()(std::uint8_t* p) const { stbi_image_free(p); }

namespace {

std::uint32_t be32(const std::string& b, std::size_t at) {
    // The step through unsigned char matters where char is signed: 0x80 would otherwise widen to
    // 0xFFFFFF80 and overwrite the higher bytes in the OR.
    const auto byte = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + k])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// The chunks walked before stb_image sees them: each fits the file, and no
// data chunk is empty (stb_image copies an empty one from a null buffer,
// undefined behaviour found by fuzzing; no encoder writes one).
Status checkChunks(const std::string& bytes) {
    constexpr std::size_t kSignature = 8;
    for (std::size_t at = kSignature; at + 8 <= bytes.size();) {
        const std::uint32_t length = be32(bytes, at);
        const std::string_view type(bytes.data() + at + 4, 4);
        // The loop condition guarantees at + 8 <= size, so this unsigned subtraction cannot wrap.
        if (length > bytes.size() - at - 8) return Status::failure("cut short (a chunk runs past its end)");
        if (type == "IDAT" && length == 0) return Status::failure("not a readable PNG (an empty data chunk)");
        if (type == "IEND") break;
        // Length, type and CRC take 4 bytes each, around the data: a 13-byte IHDR at 8 puts the
        // next chunk at 33.
        at += 12 + static_cast<std::size_t>(length);
    }
    return success();
}

Status checkHeader(const std::string& bytes) {
    // stb_image takes the length as an int; this keeps the casts here and in decodeImage from
    // overflowing.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Status::failure("too large to decode");
    if (Status st = checkChunks(bytes); !st) return st;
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
    // The final 4 forces RGBA whatever the file holds, so the buffer is width * height * 4 bytes,
    // at most 64 MiB for 4096x4096; `channels` receives the file's own count.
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
