/*
 * Hashes a byte string and looks the result up in the build's compiled-in list.
 */
#include "platform/device/shipped_files.h"

#include "platform/device/sha256.h"

#include <algorithm>
#include <iterator>

namespace tb {

// Written by the build: the hashes, sorted (shipped_manifest.cpp).
extern const char* const kShippedHashes[];
extern const std::size_t kShippedHashCount;

bool isShippedFile(std::string_view bytes) {
    const std::string hash = sha256Hex(bytes);
    const char* const* end = kShippedHashes + kShippedHashCount;
    // std::binary_search needs the list sorted by this same plain string comparison.
    return std::binary_search(kShippedHashes, end, hash, [](std::string_view a, std::string_view b) { return a < b; });
}

}  // namespace tb
