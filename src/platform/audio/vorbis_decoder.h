#pragma once
// Ogg Vorbis bytes to interleaved 16-bit PCM through stb_vorbis, kept in a
// file of its own: the decoder's one-letter macros stay out of the rest.
#include <cstdint>
#include <vector>

namespace tb {

// False when the decoder cannot read the stream.
bool decodeVorbis(const std::vector<unsigned char>& bytes, int& channels, int& rate, std::vector<std::int16_t>& pcm);

}  // namespace tb
