// The music and effects volumes: stored in steps of a tenth under keys of
// their own, shown on the settings panel, applied to the audio, and muted
// with everything else by the sound toggle.
#include "menus/MainMenu.h"
#include "menus/SoundVolumes.h"
#include "platform/audio/audio.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

using game::SoundVolumes;

constexpr const char* kPanel = "Main Menu/Menu/Settings Panel/Panel/Volumes";

// Works the panel's own methods in the real menu scene, then compares three places that must
// agree: the stored step, the text shown and the volume the audio uses. Prefs outlive the scene
// loads within a test.
class SoundVolumesTest : public ::testing::Test {
protected:
    // As a run does: the start scene applies the stored levels.
    void enterMenu() {
        t.loadScene("Start");
        t.frames(1);
        t.loadScene("MainMenu");
        t.frames(2);
    }
    SoundVolumes& volumes() { return *t.at(kPanel).getComponent<SoundVolumes>(); }
    // The reference points into the live Text component, so use it before the next scene load.
    const std::string& shown(const char* row) {
        return t.at(std::string(kPanel) + "/" + row + "/Level").getComponent<Text>()->text;
    }
    Audio& audio() { return t->audio(); }
    PrefsStore& prefs() { return t->prefs(); }
    test::TestEngine t;
};

TEST_F(SoundVolumesTest, AFreshInstallPlaysAtFullAndEachStepIsStoredShownAndHeard) {
    enterMenu();
    // Full volume comes from the missing key; just opening the menu stores nothing.
    EXPECT_FALSE(prefs().hasKey(SoundVolumes::kMusicKey));
    EXPECT_EQ(audio().musicVolume(), 1.0f);
    EXPECT_EQ(shown("Music"), "100%");

    // Already at full: the step changes no volume but still writes the key.
    volumes().MusicLouder();
    EXPECT_EQ(prefs().getInt(SoundVolumes::kMusicKey), 10) << "no further than full";
    for (int i = 0; i < 3; ++i) volumes().MusicSofter();
    volumes().EffectsSofter();
    EXPECT_EQ(prefs().getInt(SoundVolumes::kMusicKey), 7);
    EXPECT_EQ(prefs().getInt(SoundVolumes::kEffectsKey), 9);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.9f);
    EXPECT_EQ(shown("Music"), "70%");
    EXPECT_EQ(shown("Effects"), "90%");
    // One louder, three softer and one for the effects; the step that was stopped at full clicks
    // too.
    EXPECT_EQ(t.at(kPanel).getComponent<AudioSource>()->playCount(), 5) << "each step clicks";

    // From 9, twelve steps would end at -3 without the lower limit.
    for (int i = 0; i < 12; ++i) volumes().EffectsSofter();
    EXPECT_EQ(prefs().getInt(SoundVolumes::kEffectsKey), 0) << "no further than silent";
    // groupGain(true) is the music and groupGain(false) the effects.
    EXPECT_EQ(audio().groupGain(false), 0.0f);
    EXPECT_FLOAT_EQ(audio().groupGain(true), 0.7f);
}

TEST_F(SoundVolumesTest, TheStoredLevelsApplyAtTheStartAndABadOneReadsFull) {
    struct Case {
        int stored;
        float volume;
    };
    // Steps run from 0 to 10. A value outside is not pulled to the nearer end: -2 reads as full,
    // not silent, while a stored 0 is valid and stays silent.
    for (Case c : {Case{3, 0.3f}, Case{0, 0.0f}, Case{10, 1.0f}, Case{11, 1.0f}, Case{-2, 1.0f}}) {
        prefs().setInt(SoundVolumes::kMusicKey, c.stored);
        t.loadScene("Start");
        t.frames(1);
        EXPECT_FLOAT_EQ(audio().musicVolume(), c.volume) << "stored " << c.stored;
    }
    prefs().setString(SoundVolumes::kEffectsKey, "loud");
    t.loadScene("Start");
    t.frames(1);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 1.0f) << "a text where a number belongs";
}

TEST_F(SoundVolumesTest, TheSoundToggleMutesMusicAndEffectsAndKeepsTheirLevels) {
    prefs().setInt(SoundVolumes::kMusicKey, 6);
    enterMenu();
    ASSERT_FLOAT_EQ(audio().groupGain(true), 0.6f);
    t.at("Main Menu/Menu").getComponent<game::MainMenu>()->Sound();
    // 1 means muted. The toggle brings the gain to zero and leaves the stored step at 6, which is
    // how the second call can return to 0.6.
    EXPECT_EQ(prefs().getInt("Sound"), 1);
    EXPECT_EQ(audio().groupGain(true), 0.0f);
    EXPECT_EQ(audio().groupGain(false), 0.0f);
    t.at("Main Menu/Menu").getComponent<game::MainMenu>()->Sound();
    EXPECT_FLOAT_EQ(audio().groupGain(true), 0.6f);
    EXPECT_EQ(prefs().getInt(SoundVolumes::kMusicKey), 6);
}

}  // namespace
}  // namespace tb
