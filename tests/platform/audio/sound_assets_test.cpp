// A scene that names a broken or unknown sound still loads: one warning for
// each such clip, naming the file and the object that names it, and the clip
// plays silence.
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace tb {
namespace {

namespace fs = std::filesystem;

// Gives each test a small data folder of its own with one sound that works and one for each way a
// clip can be broken. The tests may rewrite the table, but only before they make the engine that
// reads it.
class SoundAssets : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folders.
        dir_ = fs::temp_directory_path() / ("tidebite-sounds-" + std::to_string(getpid()));
        fs::create_directories(dir_ / "scenes");
        fs::create_directories(dir_ / "assets/sounds");
        const fs::path real = fs::path(TIDEBITE_SOURCE_DATA_DIR) / "assets/sounds";
        fs::copy_file(fs::path(TIDEBITE_TEST_DATA_DIR) / "sounds/click.wav", dir_ / "assets/sounds/good.wav");
        fs::copy_file(real / "music_menu.ogg", dir_ / "assets/sounds/cut.ogg");
        // Half of a real OGG still starts like a proper file, so it has to be reported as
        // truncated and not as another kind of file.
        fs::resize_file(dir_ / "assets/sounds/cut.ogg", fs::file_size(dir_ / "assets/sounds/cut.ogg") / 2);
        std::ofstream(dir_ / "assets/sounds/text.wav") << "not a sound at all\n";
        // The last entry names a file that is not written here. The stream is a temporary that
        // closes at the end of the statement, so the table is on disk before an engine opens it.
        std::ofstream(dir_ / "assets/sounds/clips.toml") << "[clips]\n"
                                                            "good = \"assets/sounds/good.wav\"\n"
                                                            "cut = \"assets/sounds/cut.ogg\"\n"
                                                            "text = \"assets/sounds/text.wav\"\n"
                                                            "gone = \"assets/sounds/gone.wav\"\n";
    }
    // Tests run in one process share the same path, and copy_file fails when its target exists, so
    // the folder has to go before the next SetUp.
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

TEST_F(SoundAssets, EachBrokenClipIsOneLineNamingTheFileAndTheObjectAndPlaysSilence) {
    test::TestEngine t({.withGameScripts = false, .dataDir = dir_.string()});
    t.loadText(R"(
[[object]]
name = "Radio"
components = [{ type = "AudioSource", clip = "cut", loop = true, playOnAwake = true }]
[[object]]
name = "Second Radio"
components = [{ type = "AudioSource", clip = "cut" }]
[[object]]
name = "Note"
components = [{ type = "AudioSource", clip = "text" }]
[[object]]
name = "Ghost"
components = [{ type = "AudioSource", clip = "gone" }]
[[object]]
name = "Stranger"
components = [{ type = "AudioSource", clip = "nameless" }]
[[object]]
name = "Bell"
components = [{ type = "AudioSource", clip = "good" }]
)");
    // Five objects name a bad clip, but two of them share "cut". A clip is reported once, under
    // the first object that names it, so Radio appears, Second Radio does not, and the count is 4.
    EXPECT_EQ(t.linesContaining("plays silence"), 4);
    EXPECT_EQ(t.linesContaining("AudioSource.clip of Radio: assets/sounds/cut.ogg is truncated"), 1);
    EXPECT_EQ(t.linesContaining("AudioSource.clip of Note: assets/sounds/text.wav is not a WAV file"), 1);
    EXPECT_EQ(t.linesContaining("AudioSource.clip of Ghost: assets/sounds/gone.wav is missing"), 1);
    EXPECT_EQ(t.linesContaining("AudioSource.clip of Stranger: clip \"nameless\" is not in assets/sounds/clips.toml"),
              1);
    // The working clip must not be mentioned in the log at all.
    EXPECT_EQ(t.linesContaining("good"), 0);

    // The scene is there and the broken clips are silence.
    EXPECT_TRUE(t.at("Radio").getComponent<AudioSource>()->looping());
    SoundBank& bank = t->audio().sounds();
    // A null sound is how the bank says silence, both for a clip whose file is broken and for a
    // name the table does not have.
    EXPECT_EQ(bank.sound("cut"), nullptr);
    EXPECT_EQ(bank.sound("nameless"), nullptr);
    ASSERT_NE(bank.sound("good"), nullptr);
    // An empty sound would also be non-null, so the sample count shows that the file was really
    // decoded.
    EXPECT_GT(bank.sound("good")->pcm.size(), 100u);
}

TEST_F(SoundAssets, ABrokenTableIsOneLineAndEveryClipIsSilent) {
    // The missing bracket makes the whole file unreadable as TOML, so even the good clip cannot be
    // looked up.
    std::ofstream(dir_ / "assets/sounds/clips.toml") << "[clips\ngood = 3\n";
    test::TestEngine t({.withGameScripts = false, .dataDir = dir_.string()});
    t.loadText(R"(
[[object]]
name = "Bell"
components = [{ type = "AudioSource", clip = "good" }]
[[object]]
name = "Gong"
components = [{ type = "AudioSource", clip = "good" }]
)");
    // Two objects ask for a clip, yet the fault belongs to the table and is reported once, not
    // once for each object.
    EXPECT_EQ(t.linesContaining("assets/sounds/clips.toml:"), 1);
    EXPECT_EQ(t.linesContaining("every clip plays silence"), 1);
    EXPECT_EQ(t.linesContaining("plays silence: it plays silence"), 0) << "said once in a line";
    EXPECT_EQ(t->audio().sounds().sound("good"), nullptr);
}

// Entries that name no file are each one line at their own place in the
// table; the other clips play, and a clip that asks reports only its own fault.
TEST_F(SoundAssets, EachEntryThatNamesNoFileIsOneLineAndTheRestPlay) {
    std::ofstream(dir_ / "assets/sounds/clips.toml") << "[clips]\n"
                                                        "good = \"assets/sounds/good.wav\"\n"
                                                        "odd = 3\n"
                                                        "cut = \"assets/sounds/cut.ogg\"\n"
                                                        "even = 4\n";
    test::TestEngine t({.withGameScripts = false, .dataDir = dir_.string()});
    t.loadText(R"(
[[object]]
name = "Radio"
components = [{ type = "AudioSource", clip = "cut" }]
[[object]]
name = "Bell"
components = [{ type = "AudioSource", clip = "good" }]
)");
    EXPECT_EQ(t.linesContaining("assets/sounds/clips.toml:3: clip \"odd\" must name a file"), 1);
    EXPECT_EQ(t.linesContaining("assets/sounds/clips.toml:5: clip \"even\" must name a file"), 1);
    // Radio's line gives the fault of its own file and is not mixed up with the bad entries on
    // either side of it in the table.
    EXPECT_EQ(t.linesContaining("AudioSource.clip of Radio: assets/sounds/cut.ogg is truncated"), 1);
    EXPECT_NE(t->audio().sounds().sound("good"), nullptr);
}

}  // namespace
}  // namespace tb
