#include "platform/audio/sound_file.h"

#include "platform/audio/vorbis_decoder.h"
#include "platform/device/shipped_files.h"

#include <cstring>
#include <string>

namespace tb {

namespace {

std::uint32_t le32(const unsigned char* p) {
    // Each byte is widened before its shift, since a top byte of 128 or more would otherwise be
    // shifted into the sign bit of an int. Bytes 44 AC 00 00 in hex give 44100.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

bool endsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

Result<SoundData> decodeWav(const std::vector<unsigned char>& b) {
    using R = Result<SoundData>;
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return R::failure("not a WAV file (no RIFF WAVE header)");
    SoundData out;
    std::size_t at = 12;
    bool haveFormat = false;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = le32(b.data() + at + 4);
        const unsigned char* body = b.data() + at + 8;
        // The loop condition guarantees `at + 8 <= b.size()`, so this subtraction cannot wrap, and
        // every later read of the body relies on the check.
        if (size > b.size() - at - 8) return R::failure("truncated (a chunk runs past the end of the file)");
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
            // The size test comes first because the fields read below reach up to byte 15 of the
            // body.
            if (size < 16 || le16(body) != 1 || le16(body + 14) != 16)
                return R::failure("not 16-bit PCM (the only WAV kind the game plays)");
            out.channels = le16(body + 2);
            out.rate = static_cast<int>(le32(body + 4));
            // A rate above the range of int turns negative in the cast and is refused here too.
            if (out.channels < 1 || out.channels > 2 || out.rate <= 0)
                return R::failure("in an unplayable format (mono or stereo at a positive rate)");
            haveFormat = true;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            if (!haveFormat) return R::failure("out of order (its sound data comes before its format)");
            // Two bytes make one sample, whichever channel it belongs to; an odd last byte is
            // dropped.
            out.pcm.resize(size / 2);
            for (std::size_t i = 0; i < out.pcm.size(); ++i) out.pcm[i] = static_cast<std::int16_t>(le16(body + 2 * i));
            if (out.pcm.empty()) return R::failure("empty (its sound data holds no samples)");
            return out;
        }
        // Chunks are padded to an even length that `size` leaves out: a 5-byte body moves `at` on
        // by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1u);
    }
    return R::failure("truncated (no sound data)");
}

// A whole stream ends with a complete page that carries the end-of-stream
// flag; a cut file's last page is short or lacks it, and a decoder would
// play what is there without complaint.
bool oggEndsWhole(const std::vector<unsigned char>& b) {
    // Searches backwards for the last page header. The first position tried is size - 27, the last
    // one where a whole 27-byte header fits; a shorter file skips the loop.
    for (std::size_t at = b.size() >= 27 ? b.size() - 26 : 0; at-- > 0;) {
        if (std::memcmp(b.data() + at, "OggS", 4) != 0) continue;
        const std::size_t segments = b[at + 26];
        if (at + 27 + segments > b.size()) return false;
        std::size_t body = 0;
        for (std::size_t s = 0; s < segments; ++s) body += b[at + 27 + s];
        // The segment table's bytes add up to the body length, so two segments of 255 and 10 need
        // a page of 27 + 2 + 265 = 294 bytes, ending exactly where the file does.
        return at + 27 + segments + body == b.size() && (b[at + 5] & 0x04) != 0;
    }
    return false;
}

Result<SoundData> decodeOgg(const std::vector<unsigned char>& b) {
    using R = Result<SoundData>;
    if (b.size() < 4 || std::memcmp(b.data(), "OggS", 4) != 0) return R::failure("not an OGG file (no Ogg header)");
    if (!oggEndsWhole(b)) return R::failure("truncated (the stream does not reach its last page)");
    // stb_vorbis reads out of bounds on crafted streams: only shipped ones reach it.
    if (!isShippedFile({reinterpret_cast<const char*>(b.data()), b.size()})) return R::failure(kNotShipped);
    SoundData out;
    if (!decodeVorbis(b, out.channels, out.rate, out.pcm)) return R::failure("not Vorbis sound the decoder can read");
    return out;
}

}  // namespace

Result<SoundData> decodeSound(std::string_view name, const std::vector<unsigned char>& bytes) {
    if (endsWith(name, ".wav")) return decodeWav(bytes);
    if (endsWith(name, ".ogg")) return decodeOgg(bytes);
    return Result<SoundData>::failure("not a sound file the game plays (.wav or .ogg)");
}

}  // namespace tb
