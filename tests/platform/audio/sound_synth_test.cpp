// Clip names reach the sound they ask for, and every sound is made.
#include "platform/audio/sound_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

namespace tb {
namespace {

// Checks the mapping from clip names to Sound values, then synthesizes each Sound and measures its
// samples. The name cases run as one parameterized test per ClipCase, and the measuring test walks
// the enum by number.
struct ClipCase {
    std::string clip;
    Sound sound;
};
std::ostream& operator<<(std::ostream& o, const ClipCase& c) { return o << c.clip; }

class ClipNames : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipNames, AClipNameReachesItsSound) { EXPECT_EQ(soundForClip(GetParam().clip), GetParam().sound); }

// Test names cannot hold spaces, so the name stops at the first one: "man scream" becomes "man",
// and a clip without a space is kept whole. Clips that share a first word would clash. The last
// case shows that an unknown name falls back to Click.
INSTANTIATE_TEST_SUITE_P(Cases, ClipNames,
                         ::testing::Values(ClipCase{"clickButton", Sound::Click}, ClipCase{"man scream", Sound::ScreamMan},
                                           ClipCase{"womenScreaming", Sound::ScreamWoman},
                                           ClipCase{"gameLoseSound", Sound::Lose}, ClipCase{"chomp", Sound::Chomp},
                                           ClipCase{"tick", Sound::Tick}, ClipCase{"fanfare", Sound::Fanfare},
                                           ClipCase{"somethingElse", Sound::Click}),
                         [](const ::testing::TestParamInfo<ClipCase>& i) { return i.param.clip.substr(0, i.param.clip.find(' ')); });

// Each one is heard (not silent) and short enough for a voice of the mixer,
// except the ambience loop.
TEST(SoundSynth, EverySoundIsMadeAndAudible) {
    // The cast needs the Sound values to run from 0 to kSoundCount - 1 without gaps.
    for (int s = 0; s < kSoundCount; ++s) {
        const auto pcm = synthesize(static_cast<Sound>(s));
        ASSERT_FALSE(pcm.empty()) << "sound " << s;
        // Samples are compared by magnitude, so a deep negative swing counts as the peak. The
        // arithmetic is done in int, where the magnitude of -32768 fits.
        const auto peak = std::abs(static_cast<int>(*std::max_element(
            pcm.begin(), pcm.end(), [](std::int16_t a, std::int16_t b) { return std::abs(a) < std::abs(b); })));
        EXPECT_GT(peak, 20000) << "sound " << s;
        if (static_cast<Sound>(s) != Sound::WaterLoop) {
            EXPECT_LE(pcm.size(), static_cast<std::size_t>(kSoundRate * 4)) << s;
        }
    }
}

}  // namespace
}  // namespace tb
