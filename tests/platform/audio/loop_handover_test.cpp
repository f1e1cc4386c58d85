// A stopped music loop fades out unless a loop of the same clip takes it over.
#include "platform/audio/loop_handover.h"

#include <gtest/gtest.h>

#include <vector>

namespace tb {
namespace {

// Drives a LoopHandover with clock times given by hand. A stopped voice is handed in with part();
// each step() then reports it as fading, with its lowered gain, or as done once the fade time is
// over. Until then adopt() can take it back for a loop of the same clip, after which it is no
// longer reported.
TEST(LoopHandover, AStoppedLoopFadesOutAndIsThenDone) {
    LoopHandover h(0.5);
    h.part("music_menu", 7, 0.8f, 10.0);
    std::vector<LoopHandover::Fading> fading;
    std::vector<std::uint32_t> done;
    h.step(10.25, fading, done);
    ASSERT_EQ(fading.size(), 1u);
    EXPECT_EQ(fading[0].voice, 7u);
    // 0.25 s of the 0.5 s fade have passed, which leaves half of the starting gain: 0.8 * 0.5 =
    // 0.4.
    EXPECT_NEAR(fading[0].gain, 0.4f, 1e-5f);
    EXPECT_TRUE(done.empty());
    h.step(10.5, fading, done);
    EXPECT_TRUE(fading.empty());
    EXPECT_EQ(done, std::vector<std::uint32_t>{7});
    EXPECT_TRUE(h.empty());
}

TEST(LoopHandover, ALoopOfTheSameClipTakesOverTheFadingVoiceAndAnotherClipDoesNot) {
    LoopHandover h(0.5);
    h.part("music_menu", 3, 1.0f, 0.0);
    h.part("music_menu", 4, 1.0f, 0.1);
    EXPECT_EQ(h.adopt("music_play"), std::nullopt);
    EXPECT_EQ(h.adopt("music_menu"), 4u) << "the latest to part";
    std::vector<LoopHandover::Fading> fading;
    std::vector<std::uint32_t> done;
    h.step(0.2, fading, done);
    ASSERT_EQ(fading.size(), 1u);
    EXPECT_EQ(fading[0].voice, 3u) << "the taken voice no longer fades";
    EXPECT_EQ(h.adopt("music_menu"), 3u);
    EXPECT_EQ(h.adopt("music_menu"), std::nullopt);
}

TEST(LoopHandover, NoFadeTimeStopsAtOnce) {
    LoopHandover h(0.0);
    h.part("music_menu", 9, 1.0f, 5.0);
    std::vector<LoopHandover::Fading> fading;
    std::vector<std::uint32_t> done;
    // No time has passed since part(), yet the voice is done without being reported as fading
    // first.
    h.step(5.0, fading, done);
    EXPECT_TRUE(fading.empty());
    EXPECT_EQ(done, std::vector<std::uint32_t>{9});
}

}  // namespace
}  // namespace tb
