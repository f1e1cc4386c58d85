// The in-level controls: pause, sound, skip, leaving the level, the back
// key, the cameras and the help popups.
#include "level/GameManager.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/ui/image.h"
#include "play_fixture.h"

#include <gtest/gtest.h>
#include <ostream>

namespace tb {
namespace {

using game::GameManager;

// Every test starts from a freshly loaded level that has run one frame. The tests call the
// GameManager handlers directly, as the buttons would, and read the result from the clock, the
// audio, the preferences and the active objects.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        play.load({0}, 8);
        play->frames(1);
    }
    GameManager& manager() { return play->at("Canvas").component<GameManager>(); }
    Audio& audio() { return play->engine().audio(); }
    float timeScale() { return play->engine().clock().timeScale(); }
    const std::string& toggleIcon() { return play->at("Sound Toggle").component<Image>().sprite.name; }
    int clicks() { return play->at("Canvas").component<AudioSource>().playCount(); }
    // The stored value is inverted: 0 means sound on, 1 means sound off. This writes only the
    // preference, so a test calls a handler afterwards to see it applied.
    void setSound(int v) { play->engine().prefs().setInt("Sound", v); }
    int sound() { return play->engine().prefs().getInt("Sound"); }
    // The key is down for exactly one frame, and the release is sent without running another. A
    // test that checks the scene right after this call therefore sees what that single frame did.
    void backKey() {
        play->engine().input().keyEvent(Input::kBackKey, true);
        play->frames(1);
        play->engine().input().keyEvent(Input::kBackKey, false);
    }
    test::PlayEngine play;
};

TEST_F(ControlsTest, PauseFreezesAndMutesAndTheIconFollowsTheStoredSetting) {
    for (int stored : {0, 1}) {
        setSound(stored);
        // Counted afresh in each pass, because the Resume that ends the first pass plays a click
        // of its own.
        const int clicksBefore = clicks();
        manager().Pause();
        EXPECT_EQ(timeScale(), 0.0f);
        EXPECT_TRUE(play.active("Canvas/C15"));
        EXPECT_TRUE(audio().paused());
        EXPECT_EQ(audio().volume(), 0.0f);
        EXPECT_EQ(toggleIcon(), stored == 1 ? "sound off" : "sound on");
        EXPECT_TRUE(play->logged("Paused Ad Showed"));
        EXPECT_EQ(clicks(), clicksBefore) << "no click";
        manager().Resume();
    }
}

TEST_F(ControlsTest, TheSoundToggleWorksWhilePausedAndResumeReappliesTheStoredSetting) {
    setSound(1);
    manager().Pause();
    // The stored 1 flips to 0 and the audio follows at once, while the time scale stays at 0. The
    // second call flips it back to 1 and mutes again.
    manager().Sound();
    EXPECT_FALSE(audio().paused()) << "sound plays although the game stays frozen";
    EXPECT_EQ(audio().volume(), 1.0f);
    EXPECT_EQ(toggleIcon(), "sound on");
    EXPECT_EQ(sound(), 0);
    EXPECT_EQ(timeScale(), 0.0f);
    manager().Sound();
    EXPECT_TRUE(audio().paused());
    EXPECT_EQ(toggleIcon(), "sound off");
    EXPECT_EQ(sound(), 1);

    manager().Resume();
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(play.active("Canvas/C15"));
    EXPECT_TRUE(audio().paused()) << "\"Sound\" 1 means sound off";
    // Pause and both Sound calls are silent, so the one click is Resume's.
    EXPECT_EQ(clicks(), 1);
    setSound(0);
    manager().Pause();
    manager().Resume();
    EXPECT_FALSE(audio().paused());
    EXPECT_EQ(audio().volume(), 1.0f);
}

TEST_F(ControlsTest, SkipNoReturnsToPlay) {
    manager().SkipLevel();
    EXPECT_TRUE(play.active("Canvas/C4"));
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(audio().paused());
    manager().SkipLevelNo();
    EXPECT_FALSE(play.active("Canvas/C4"));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(audio().paused());
    EXPECT_EQ(clicks(), 1);
    // Longer than the three seconds a confirmed skip waits, so a load left scheduled by the dialog
    // would show up here.
    play->seconds(5.0f);
    EXPECT_EQ(play.scene(), "Level1");
}

TEST_F(ControlsTest, SkipYesStoresTheSkipAndLoadsTheResultSceneThreeSecondsLater) {
    manager().SkipLevel();
    manager().SkipLevelYes();
    EXPECT_FALSE(play.active("Canvas/C4"));
    EXPECT_TRUE(play.active("Loading"));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(play->engine().prefs().getInt("Condition"), 3);
    EXPECT_EQ(clicks(), 1);
    const std::string before = play.text("Canvas/C2/Timer");
    // 2.9 s and then 0.2 s put the two scene checks at 2.9 s and 3.1 s, on either side of the 3 s
    // delay.
    play->seconds(2.9f);
    EXPECT_NE(play.text("Canvas/C2/Timer"), before) << "the countdown runs on meanwhile";
    EXPECT_EQ(play.scene(), "Level1");
    play->seconds(0.2f);
    EXPECT_EQ(play.scene(), "GameOver");
}

struct LeaveCase {
    const char* name;
    void (GameManager::*handler)();
    const char* scene;
};
// Failures name the case rather than dump its bytes.
inline void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

// ControlsTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LeavingControls : public ControlsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingControls, LeaveAtFullSpeedWithTheStoredSoundAndTheLoadingPanel) {
    setSound(0);
    // Pausing first gives the handler something to undo: time stands at 0 and the audio is paused,
    // so the checks below can't pass on untouched defaults.
    manager().Pause();
    (manager().*GetParam().handler)();
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(play.active("Loading"));
    EXPECT_FALSE(audio().paused());
    EXPECT_EQ(clicks(), 1);
    // The handler only requests the scene. The loading panel is checked before this frame, while
    // the old scene is still there.
    play->frames(1);
    EXPECT_EQ(play.scene(), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(Leave, LeavingControls,
                         ::testing::Values(LeaveCase{"Restart", &GameManager::Restart, "Level1"},
                                           LeaveCase{"MainMenu", &GameManager::MainMenu, "MainMenu"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ControlsTest, TheBackKeyLeavesFromPauseAndFromTheSkipDialog) {
    for (void (GameManager::*freeze)() : {&GameManager::Pause, &GameManager::SkipLevel}) {
        // Loaded again in each pass, because the back key has left the level by the end of the
        // first.
        play.load({0}, 8);
        play->frames(1);
        // With sound stored as off, leaving must restore the speed but keep the audio paused.
        setSound(1);
        (manager().*freeze)();
        backKey();
        EXPECT_EQ(play.scene(), "LevelSelection");
        EXPECT_EQ(timeScale(), 1.0f);
        EXPECT_TRUE(audio().paused()) << "as stored";
        setSound(0);
    }
}

TEST_F(ControlsTest, CameraChangeSwapsTheTwoCamerasBackAndForth) {
    manager().CameraChange();
    EXPECT_FALSE(play.active("Camera 1"));
    EXPECT_TRUE(play.active("Camera 2"));
    manager().CameraChange();
    EXPECT_TRUE(play.active("Camera 1"));
    EXPECT_FALSE(play.active("Camera 2"));
}

// The scheduled OnPauseButtonClicked fires 2 s after the first popup,
// whatever the player did meanwhile.
TEST_F(ControlsTest, TheHelpChainAdvancesByButtonsAndTheLateScheduledStepShowsPopupOneAgain) {
    play->seconds(0.8f);  // ShowPausePopup at 0.75 s
    ASSERT_TRUE(play.active("Popup0"));
    // Each button handler closes its own popup and opens the next, so these two calls move from
    // Popup0 through Popup1 to Popup2.
    manager().OnPauseButtonClicked();
    manager().OnCounterButtonClicked();
    EXPECT_FALSE(play.active("Popup1"));
    EXPECT_TRUE(play.active("Popup2"));
    // The scheduled step is due at about 0.75 + 2 = 2.75 s, and this wait ends at about 2.8 s. It
    // opens Popup1 again and leaves Popup2 alone, so both are up.
    play->seconds(2.0f);
    EXPECT_TRUE(play.active("Popup1"));
    EXPECT_TRUE(play.active("Popup2"));
    manager().OnTimerButtonClicked();
    manager().OnJoystickButtonClicked();
    manager().OnMapButtonClicked();
    EXPECT_TRUE(play.active("Popup5"));
    manager().OnGeneralButtonClicked();
    // Starts at 2 because the late step brought Popup1 back and none of the later buttons is its
    // own.
    for (int i = 2; i < 6; ++i) EXPECT_FALSE(play.active("Popup" + std::to_string(i))) << i;
    EXPECT_EQ(timeScale(), 1.0f) << "the popups never pause the game";
}

}  // namespace
}  // namespace tb
