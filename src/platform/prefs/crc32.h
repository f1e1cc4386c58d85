#pragma once
// CRC-32 (the zlib / PNG polynomial), to tell a whole preference file from a
// torn, truncated or zero-filled one.
#include <cstdint>
#include <string_view>

namespace tb {

std::uint32_t crc32(std::string_view bytes);

}  // namespace tb
