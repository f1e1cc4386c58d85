#pragma once
// A sound file's bytes to 16-bit PCM: RIFF WAVE (16-bit PCM, mono or stereo)
// or Ogg Vorbis. A file that is not one of these, or that ends early, is an
// error that says what is wrong with it.
#include "platform/device/result.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tb {

struct SoundData {
    int rate = 0;
    int channels = 0;
    std::vector<std::int16_t> pcm;  // interleaved
    double seconds() const {
        return rate > 0 && channels > 0 ? static_cast<double>(pcm.size()) / channels / rate : 0.0;
    }
};

// `name` only picks the format by its ending (".wav", ".ogg").
Result<SoundData> decodeSound(std::string_view name, const std::vector<unsigned char>& bytes);

}  // namespace tb
