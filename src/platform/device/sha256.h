#pragma once
// SHA-256 (FIPS 180-4) of a byte string, as 64 lowercase hex digits: what
// CMake's file(SHA256) writes into the manifest of shipped files. Written
// here because no packaged library builds for both the desktop and em++.
#include <string>
#include <string_view>

namespace tb {

std::string sha256Hex(std::string_view bytes);

}  // namespace tb
