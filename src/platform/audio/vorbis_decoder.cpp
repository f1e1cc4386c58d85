/*
 * Decodes a complete in-memory Ogg Vorbis stream with stb_vorbis and copies the samples into the
 * caller's vector.
 */
#include "platform/audio/vorbis_decoder.h"

#include <cstdlib>

#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>

namespace tb {

bool decodeVorbis(const std::vector<unsigned char>& bytes, int& channels, int& rate, std::vector<std::int16_t>& pcm) {
    short* decoded = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &decoded);
    const bool ok = frames > 0 && decoded && channels > 0;
    // A frame holds one sample per channel: 1000 stereo frames are 2000 values. On failure pcm is
    // left untouched.
    if (ok) pcm.assign(decoded, decoded + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    std::free(decoded);  // NOLINT(cppcoreguidelines-no-malloc): stb_vorbis allocates with malloc
    return ok;
}

}  // namespace tb
