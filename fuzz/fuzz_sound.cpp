// The sound files: fuzzed bytes as a WAV (our own reader) and as an OGG (our
// container check, then the shipped-file guard in front of stb_vorbis). What
// is accepted is playable: mono or stereo, a rate, whole frames of samples.
#include "harness/require.h"
#include "platform/audio/sound_file.h"
#include "platform/device/shipped_files.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tb::fuzz::require;
    const std::vector<unsigned char> bytes(data, data + size);
    for (const char* name : {"f.wav", "f.ogg"}) {
        const tb::Result<tb::SoundData> sound = tb::decodeSound(name, bytes);
        if (!sound) {
            require(!sound.error().empty(), "a refused sound says why");
            continue;
        }
        require(sound.value().channels == 1 || sound.value().channels == 2, "a sound is mono or stereo");
        require(sound.value().rate > 0, "a sound has a rate");
        require(!sound.value().pcm.empty(), "a sound has samples");
        if (name[2] == 'o')
            require(tb::isShippedFile({reinterpret_cast<const char*>(data), size}), "only a shipped OGG decodes");
    }
    return 0;
}
