// The game's sound files decode, and a file that is cut short or is not
// sound at all is an error that says which, never a silent half-sound.
#include "platform/audio/sound_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <ostream>
#include <iterator>
#include <string>
#include <vector>

namespace tb {
namespace {

// The game's sounds are all OGG; the WAV reader is tried on a committed
// effect of the kind the sound maker writes (tests/data/sounds).
std::vector<unsigned char> bytesOf(const std::string& file) {
    const bool wav = file.size() > 4 && file.compare(file.size() - 4, 4, ".wav") == 0;
    const std::string dir = wav ? std::string(TIDEBITE_TEST_DATA_DIR) + "/sounds/"
                                : std::string(TIDEBITE_SOURCE_DATA_DIR) + "/assets/sounds/";
    std::ifstream in(dir + file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundFile, TheCommittedWavAndOggDecode) {
    for (const char* file : {"click.wav", "music_menu.ogg", "click.ogg"}) {
        const auto decoded = decodeSound(file, bytesOf(file));
        ASSERT_TRUE(decoded) << file << ": " << decoded.error();
        EXPECT_EQ(decoded.value().rate, 22050) << file;
        EXPECT_EQ(decoded.value().channels, 1) << file;
        EXPECT_GT(decoded.value().seconds(), 0.04) << file;
    }
}

struct Broken {
    const char* what;
    const char* file;
    std::size_t keep;  // bytes of the real file kept; 0: replaced by text
    const char* error;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside Broken; without
// it a failing case prints as raw bytes.
void PrintTo(const Broken& c, std::ostream* o) { *o << c.what; }

class BrokenSound : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenSound, IsAnErrorThatSaysWhy) {
    const Broken& c = GetParam();
    std::vector<unsigned char> bytes = bytesOf(c.file);
    if (c.keep == 0) {
        const std::string text = "this is not a sound\n";
        bytes.assign(text.begin(), text.end());
    } else {
        // This cuts only while keep is below the real size; a shorter file would be padded with
        // zeros instead.
        bytes.resize(c.keep);
    }
    const auto decoded = decodeSound(c.file, bytes);
    ASSERT_FALSE(decoded);
    EXPECT_NE(decoded.error().find(c.error), std::string::npos) << decoded.error();
}

// The first string becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores. Keeping 30 bytes ends a WAV before its samples, which start at byte 44
// at the earliest in a PCM file.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenSound,
                         ::testing::Values(Broken{"wav_text", "click.wav", 0, "not a WAV file"},
                                           Broken{"wav_cut", "click.wav", 1000, "truncated"},
                                           Broken{"wav_header_only", "click.wav", 30, "truncated"},
                                           Broken{"ogg_text", "music_menu.ogg", 0, "not an OGG file"},
                                           Broken{"ogg_cut", "music_menu.ogg", 20000, "truncated"},
                                           Broken{"ogg_cut_at_start", "music_menu.ogg", 100, "truncated"}),
                         [](const ::testing::TestParamInfo<Broken>& i) { return std::string(i.param.what); });

// The bytes are those of a WAV that decodes under its own name, so the refusal comes from the
// ending.
TEST(SoundFile, AnotherEndingIsNoSoundFile) { EXPECT_FALSE(decodeSound("click.mp3", bytesOf("click.wav"))); }

// A WAV of our own making, each fault read after "FILE is" in the warning:
// before, "click.wav is has an unplayable format".
TEST(SoundFile, EachWavFaultReadsAfterTheFilesName) {
    const auto le = [](std::vector<unsigned char>& b, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    const auto chunk = [&](std::vector<unsigned char>& b, const char* id, const std::vector<unsigned char>& body) {
        b.insert(b.end(), id, id + 4);
        le(b, static_cast<std::uint32_t>(body.size()), 4);
        b.insert(b.end(), body.begin(), body.end());
    };
    const auto wav = [&](int channels, bool dataFirst, std::size_t samples) {
        std::vector<unsigned char> format, data(samples * 2, 0),
            out{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
        le(format, 1, 2), le(format, static_cast<std::uint32_t>(channels), 2), le(format, 22050, 4);
        le(format, 44100, 4), le(format, 2, 2), le(format, 16, 2);
        if (dataFirst) chunk(out, "data", data);
        chunk(out, "fmt ", format);
        if (!dataFirst) chunk(out, "data", data);
        return out;
    };
    struct Case {
        std::vector<unsigned char> bytes;
        const char* reads;
    };
    const Case cases[] = {
        {wav(3, false, 8), "in an unplayable format"},
        {wav(1, true, 8), "out of order"},
        {wav(1, false, 0), "empty"},
    };
    ASSERT_TRUE(decodeSound("ok.wav", wav(1, false, 8)));
    for (const Case& c : cases) {
        const auto decoded = decodeSound("click.wav", c.bytes);
        ASSERT_FALSE(decoded) << c.reads;
        EXPECT_EQ(decoded.error().rfind(c.reads, 0), 0u) << "click.wav is " << decoded.error();
    }
}

}  // namespace
}  // namespace tb
