#pragma once
// The decoders of fonts (stb_truetype) and of OGG sound (stb_vorbis) make
// no promise on hostile input: a font cut short or a crafted stream reads
// out of bounds. They read only files this build shipped: the build writes
// the SHA-256 of every font and OGG file under assets/ into a manifest
// compiled in (cmake/shipped_manifest.cmake), and any other file is refused
// before the decoder sees it. A file swapped for another shipped one passes,
// and decodes as well as that one does.
#include <string_view>

namespace tb {

// True when `bytes` are those of a font or OGG file the build shipped.
bool isShippedFile(std::string_view bytes);

// What a refused file is called in its one line.
inline constexpr const char* kNotShipped = "not the file this build shipped (damaged or replaced)";

}  // namespace tb
