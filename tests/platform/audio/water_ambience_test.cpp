// The water's two loops follow the listener through the surface, with a
// splash at each crossing.
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/water_ambience.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tb {
namespace {

// Loads a scene with the water surface at height 4.6 and the listener above it at 6, then moves
// the listener and runs frames to watch the two looping sources. WaterAmbience refers to both
// sources, the surface and the listener by path, so renaming an object here means changing its
// line too. The second test uses the same scene but drives one source directly by hiding its
// object.
constexpr const char* kScene = R"(
[[object]]
name = "Water"
position = [0, 4.6, 0]
[[object]]
name = "Ear"
position = [0, 6, 0]
[[object]]
name = "Sound"
components = [{ type = "WaterAmbience", above = "@/Sound/Above:AudioSource", below = "@/Sound/Below:AudioSource", surface = "@/Water", listener = "@/Ear", splash = "splash", aboveVolume = 0.4, belowVolume = 0.6, fadeSeconds = 0.5 }]
[[object]]
parent = "Sound"
name = "Above"
components = [{ type = "AudioSource", clip = "water_above", loop = true, playOnAwake = true }]
[[object]]
parent = "Sound"
name = "Below"
components = [{ type = "AudioSource", clip = "water_below", loop = true, playOnAwake = true }]
)";

TEST(WaterAmbience, TheLoopsCrossFadeAsTheListenerDivesAndSurfaces) {
    test::TestEngine t({.withGameScripts = false});
    t.loadText(kScene);
    t.frames(2);
    AudioSource& above = *t.at("Sound/Above").getComponent<AudioSource>();
    AudioSource& below = *t.at("Sound/Below").getComponent<AudioSource>();
    EXPECT_TRUE(above.looping());
    EXPECT_TRUE(below.looping());
    EXPECT_FLOAT_EQ(above.volume, 0.4f);
    EXPECT_FLOAT_EQ(below.volume, 0.0f);
    // The loop may already have been counted when it began, so the splashes are measured against
    // this number.
    const int playsBefore = below.playCount();
    std::vector<std::pair<std::string, bool>> heard;  // clip, whether it loops
    t->audio().playListener = [&](AudioSource&, const std::string& clip, bool loops) {
        heard.emplace_back(clip, loops);
    };

    // Height 4 is below the surface at 4.6, so the next frames see a dive.
    t.at("Ear").localPosition().y = 4.0f;
    // Three frames are enough to notice the crossing but shorter than the 0.5 s fade, so the upper
    // loop must still be partly audible.
    t.frames(3);
    EXPECT_EQ(below.lastPlayed(), "splash");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], std::make_pair(std::string("splash"), false)) << "the splash is a one-shot over the loop";
    EXPECT_TRUE(below.looping());
    EXPECT_GT(above.volume, 0.0f) << "a fade, not a cut";
    // Running 0.6 s outlasts the 0.5 s fade, so both volumes have reached their ends exactly.
    t.seconds(0.6f);
    EXPECT_FLOAT_EQ(above.volume, 0.0f);
    EXPECT_FLOAT_EQ(below.volume, 0.6f);

    t.at("Ear").localPosition().y = 5.0f;
    t.seconds(0.6f);
    EXPECT_FLOAT_EQ(above.volume, 0.4f);
    EXPECT_FLOAT_EQ(below.volume, 0.0f);
    // Both splashes, for the dive and the return, are counted on the lower source.
    EXPECT_EQ(below.playCount(), playsBefore + 2) << "one splash each way";
    // The callback holds a reference to heard, which is destroyed before the engine, so it is
    // removed first.
    t->audio().playListener = nullptr;
}

TEST(AudioSource, ALoopStopsWhenItsObjectIsHiddenAndStartsAgainWhenShown) {
    test::TestEngine t({.withGameScripts = false});
    t.loadText(kScene);
    int stops = 0;
    t->audio().stopListener = [&](AudioSource&) { ++stops; };
    AudioSource& above = *t.at("Sound/Above").getComponent<AudioSource>();
    // No frame is run after this: the loop has to stop within the call itself, and start again
    // within the next one.
    t.at("Sound/Above").setActive(false);
    EXPECT_FALSE(above.looping());
    EXPECT_EQ(stops, 1);
    t.at("Sound/Above").setActive(true);
    EXPECT_TRUE(above.looping());
    t->audio().stopListener = nullptr;
}

}  // namespace
}  // namespace tb
