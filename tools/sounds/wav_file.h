#pragma once
// 16-bit mono PCM as a RIFF WAVE file.
#include <cstdint>
#include <string>
#include <vector>

namespace sounds {

// False (and nothing written) when the file cannot be written.
bool writeWav(const std::string& path, const std::vector<std::int16_t>& pcm, int rate);

}  // namespace sounds
