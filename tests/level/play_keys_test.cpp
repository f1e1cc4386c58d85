// The keyboard and the pad in play, through the driver: P, Space and the
// pad's Start pause and resume, M switches the sound, Shift and the pad's A
// dive; a window come back after losing its focus shows the pause card.
#include "level/SharkContoller.h"
#include "level/UserData.h"
#include "platform/driver/driver.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tb::game {
namespace {

class PlayKeys : public ::testing::Test {
protected:
    void SetUp() override {
        UserData::selectedCharater = 0;
        e->prefs().setInt("isStoryPlayed", 1);
        e.loadScene("Level1");
        e.frames(3);
    }
    void TearDown() override { UserData::selectedCharater = UserData::kNoCharacter; }
    std::string run(const std::string& script) {
        std::istringstream in(script);
        EXPECT_EQ(driver.run(in, "keys"), 0) << out.str();
        std::string printed = out.str();
        out.str("");
        return printed;
    }
    test::TestEngine e;
    std::ostringstream out;
    Driver driver{e.engine(), out, test::TestEngine::kFrame, [this] { e->frame(test::TestEngine::kFrame); }};
};

TEST_F(PlayKeys, PauseKeysPauseAndResumeAsTheButtonsDo) {
    for (const char* key : {"p", "space", "pad_start"}) {
        EXPECT_EQ(run(fmt::format("key tap {}\nprint timescale\nprint active Canvas/Pause Panel\n", key)),
                  "timescale 0\nactive Canvas/Pause Panel true\n")
            << key;
        EXPECT_EQ(run(fmt::format("key tap {}\nprint timescale\nprint active Canvas/Pause Panel\n", key)),
                  "timescale 1\nactive Canvas/Pause Panel false\n")
            << key;
    }
    EXPECT_EQ(e.linesContaining("Paused Ad Showed"), 3);  // each is the pause button's own press
}

TEST_F(PlayKeys, MSwitchesTheSoundAndEscapeStaysTheBackKey) {
    EXPECT_EQ(run("key tap m\nprint prefs Sound\nkey tap m\nprint prefs Sound\n"), "prefs Sound 1\nprefs Sound 0\n");
    EXPECT_EQ(run("key tap p\nkey tap escape\nframes 1\nprint scene\nprint timescale\n"),
              "scene LevelSelection\ntimescale 1\n");
}

TEST_F(PlayKeys, ShiftAndThePadsADive) {
    SharkContoller& shark = e.at("Predators/Shark 0").component<SharkContoller>();
    ASSERT_FALSE(shark.underWater);
    run("key tap shift\n");
    EXPECT_TRUE(shark.underWater);
    run("key tap pad_a\n");
    EXPECT_FALSE(shark.underWater);
    run("key tap p\nkey tap shift\n");  // not while paused
    EXPECT_FALSE(shark.underWater);
}

TEST_F(PlayKeys, AFocusRegainedShowsThePauseCardUntilThePlayerResumes) {
    EXPECT_EQ(run("focus lost\nfocus gained\nframes 1\nprint timescale\nprint active Canvas/Pause Panel\nwait 2\n"
                  "print timescale\n"),
              "timescale 0\nactive Canvas/Pause Panel true\ntimescale 0\n");
    EXPECT_EQ(e.linesContaining("Paused Ad Showed"), 0);  // no ad: nobody pressed pause
    EXPECT_EQ(run("click Canvas/Pause Panel/Panel/Resume\nprint timescale\n"), "timescale 1\n");
}

}  // namespace
}  // namespace tb::game
