// The main menu's reward buttons through the game's own scenes: a ready
// button shows a reward video through the ad manager; watched to its end, it
// unlocks the next level, marks the video played so that the cooldown starts
// again, and is on disk at once; closed early, it gives nothing and the
// button stays ready. Each network's video, in turn.
#include "level/UserData.h"
#include "menus/level_reward.h"
#include "platform/ads/ad_networks.h"
#include "platform/driver/driver.h"
#include "platform/driver/engine_commands.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace tb {
namespace {

namespace fs = std::filesystem;

const char* kLongAgo = "01/01/2020 10:00:00";  // en-GB: both cooldowns are over

struct Network {
    const char* name;        // the card's network
    const char* emptyFirst;  // the other network's fill rate set to 0, so this one serves the video
};

class RewardVideo : public ::testing::TestWithParam<Network> {
protected:
    RewardVideo()
        : engine_({.prefsPath = (dir_.path / "prefs").string()}),
          driver_(engine_.engine(), out_, test::TestEngine::kFrame, [this] { engine_.frames(1); }) {}

    void SetUp() override {
        addSubsystemCommands(driver_);
        set("culture", "en-GB");
        set(GetParam().emptyFirst, "0");
        // A video closed early is ready again after its reload: no pacing.
        set("ads.first.pacing", "0");
        set("ads.second.pacing", "0");
        game::UserData::selectedCharater = game::UserData::kNoCharacter;
        prefs().setString("timesaved", kLongAgo);
        prefs().setString("timesaved1", kLongAgo);
        engine_.loadScene("Start");
        for (int i = 0; i < 600 && engine_->scenes().current() != "MainMenu"; ++i) engine_.frames(1);
        ASSERT_EQ(engine_->scenes().current(), "MainMenu");
        run("wait 2");  // the videos have loaded
        ASSERT_TRUE(ready("Daily Reward"));
        ASSERT_TRUE(ready("Bonus Reward"));
    }
    void set(const std::string& key, const std::string& value) {
        ASSERT_TRUE(engine_.settings().set(key, value, "test").ok()) << key;
    }
    void run(const std::string& line) { ASSERT_TRUE(driver_.runLine(line).ok()) << line << ": " << out_.str(); }
    PrefsStore& prefs() { return engine_->prefs(); }
    bool ready(const std::string& button) { return engine_.at("Main Menu/" + button).component<Button>().interactable; }
    // Presses the button; the video it brings up comes from the network under test.
    void pressAndSeeTheVideo(const std::string& button) {
        run("click Main Menu/" + button);
        ASSERT_TRUE(engine_->ads().screen().cardUp()) << button;
        EXPECT_EQ(engine_->ads().screen().card()->network, GetParam().name);
        EXPECT_EQ(engine_->ads().screen().card()->kind, "video");
    }
    // The store as a fresh start would read it from disk now.
    int onDisk(const std::string& key) {
        PrefsStore disk((dir_.path / "prefs").string(), engine_.log());
        disk.load();
        return disk.getInt(key, -1);
    }

    // Its own folder per process; gone after the engine, which may still save.
    struct ScratchDir {
        fs::path path = fs::temp_directory_path() / ("tidebite-reward-" + std::to_string(::getpid()));
        ScratchDir() { fs::create_directories(path); }
        ~ScratchDir() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } dir_;
    test::TestEngine engine_;
    std::ostringstream out_;
    Driver driver_;
};

TEST_P(RewardVideo, AVideoWatchedToItsEndUnlocksTheNextLevelRestartsTheCooldownAndIsSavedAtOnce) {
    pressAndSeeTheVideo("Daily Reward");
    run("wait 3.2");  // headless: the video plays to its end and closes itself
    EXPECT_FALSE(engine_->ads().screen().cardUp());
    EXPECT_EQ(prefs().getInt("UnlockedLevel"), 2) << "no character chosen: the first one's next level";
    EXPECT_EQ(prefs().getInt("VideoPlayed"), 1);
    EXPECT_NE(prefs().getString("timesaved"), kLongAgo) << "the cooldown started again";
    EXPECT_EQ(prefs().getString("timesaved1"), kLongAgo) << "the other button's cooldown is its own";
    EXPECT_EQ(onDisk("UnlockedLevel"), 2);
    EXPECT_EQ(onDisk("VideoPlayed"), 1);
    EXPECT_TRUE(engine_.loggedContaining("Daily Reward reward: UnlockedLevel = 2; VideoPlayed = 1"));
    EXPECT_FALSE(ready("Daily Reward")) << "one reward a cooldown";
    EXPECT_TRUE(engine_.at("Main Menu/Daily Reward/Time").activeSelf()) << "the countdown shows again";
    run("wait 1");
    EXPECT_EQ(engine_.at("Main Menu/Daily Reward/Time").component<Text>().text, "5 59");

    // The other button rewards every character that has a level left.
    prefs().setInt("UnlockedLevel", game::kLastLevel);
    prefs().setInt("UnlockedLevelM", 3);
    run("wait 2");
    pressAndSeeTheVideo("Bonus Reward");
    run("wait 3.2");
    EXPECT_EQ(prefs().getInt("UnlockedLevel"), game::kLastLevel) << "never past the last level";
    EXPECT_EQ(prefs().getInt("UnlockedLevelM"), 4);
    EXPECT_EQ(prefs().getInt("UnlockedLevelC"), 2);
    EXPECT_EQ(prefs().getInt("VideoPlayed1"), 1);
    EXPECT_EQ(onDisk("UnlockedLevelM"), 4);
    EXPECT_FALSE(ready("Bonus Reward"));
}

TEST_P(RewardVideo, AVideoClosedEarlyGivesNothingAndTheButtonStaysReady) {
    game::UserData::selectedCharater = 1;
    pressAndSeeTheVideo("Daily Reward");
    run("wait 1");
    run("ad close");
    run("wait 0.5");
    EXPECT_EQ(prefs().getInt("UnlockedLevelM"), 0);
    EXPECT_EQ(prefs().getInt("VideoPlayed"), 0);
    EXPECT_EQ(prefs().getString("timesaved"), kLongAgo);
    EXPECT_TRUE(ready("Daily Reward"));
    EXPECT_FALSE(engine_.loggedContaining("reward:"));

    // Pressed again once a new video has loaded, and watched: the chosen
    // character's level, and only this once.
    run("wait 2");
    pressAndSeeTheVideo("Daily Reward");
    run("wait 3.2");
    EXPECT_EQ(prefs().getInt("UnlockedLevelM"), 2);
    EXPECT_EQ(prefs().getInt("UnlockedLevel"), 0);
    EXPECT_EQ(prefs().getInt("VideoPlayed"), 1);

    // With every level open there is nothing to give: no video for nothing.
    for (const char* key : {"UnlockedLevel", "UnlockedLevelM", "UnlockedLevelC"}) prefs().setInt(key, game::kLastLevel);
    run("wait 2");
    run("click Main Menu/Bonus Reward");
    EXPECT_FALSE(engine_->ads().screen().cardUp());
    EXPECT_TRUE(ready("Bonus Reward"));
    EXPECT_EQ(prefs().getInt("VideoPlayed1"), 0);
}

// Play leaves the menu 2 s later; a video pressed for meanwhile still pays
// out when it ends, wherever the game is by then.
TEST_P(RewardVideo, AVideoWatchedAfterTheMenuHasGoneStillRewardsAndRestartsTheCooldown) {
    run("click @MainMenu.Play");
    pressAndSeeTheVideo("Daily Reward");
    for (int i = 0; i < 60 * 6 && engine_->scenes().current() != "LevelSelection"; ++i) run("frames 1");
    run("wait 3.2");
    EXPECT_EQ(engine_->scenes().current(), "LevelSelection");
    EXPECT_EQ(onDisk("UnlockedLevel"), 2);
    EXPECT_EQ(onDisk("VideoPlayed"), 1);
    EXPECT_NE(prefs().getString("timesaved"), kLongAgo);
}

INSTANTIATE_TEST_SUITE_P(EachNetwork, RewardVideo,
                         ::testing::Values(Network{"AdMob", "ads.first.fill_rate"},
                                           Network{"Chartboost", "ads.second.fill_rate"}),
                         [](const ::testing::TestParamInfo<Network>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace tb
