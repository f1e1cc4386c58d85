// A broken install or a modded data folder, as a hostile user would make
// one: a folder, a FIFO or a link to /dev/zero where a file belongs, a table
// naming a path out of the folder, a PNG that declares 16000x16000 pixels,
// an OGG that is not the one shipped, a folder named like a scene. Each is
// one line naming the file and the object, the asset layer's stand-in takes
// its place, and the run goes on at once (a FIFO that blocked would hang the
// test, a /dev/zero read would fill memory).
#include "platform/audio/audio.h"
#include "platform/audio/sound_bank.h"
#include "platform/device/settings.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tb {
namespace {

namespace fs = std::filesystem;

// A PNG signature and header declaring `side` x `side` RGBA pixels, then one
// small data chunk: 70 bytes that would decode to gigabytes.
std::string pngDeclaring(std::uint32_t side) {
    std::string png = "\x89PNG\r\n\x1a\n";
    const auto be32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xff);
    };
    be32(13);
    png += "IHDR";
    be32(side);
    be32(side);
    png += std::string("\x08\x06\x00\x00\x00", 5);
    be32(0);  // CRC, not checked by the decoder
    be32(8);
    png += "IDAT";
    png += std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8);
    be32(0);
    return png;
}

class HostileAssets : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tidebite-hostile-" + std::to_string(::getpid()));
        const fs::path real = TIDEBITE_SOURCE_DATA_DIR;
        for (const char* sub : {"scenes", "assets/sounds", "assets/models", "assets/ui"})
            fs::create_directories(dir / sub);
        fs::copy_file(real / "assets/ui/button_play.png", dir / "assets/ui/button_play.png");
        fs::copy_file(real / "assets/models/fish.glb", dir / "assets/models/fish.glb");
        fs::copy_file(fs::path(TIDEBITE_TEST_DATA_DIR) / "sounds/click.wav", dir / "assets/sounds/good.wav");
        fifo("assets/sounds/fifo.wav");
        fifo("assets/models/fifo.glb");
        fifo("assets/ui/fifo.png");
        fifo("scenes/Fifo.toml");
        for (const char* zero : {"assets/sounds/zero.wav", "assets/models/zero.glb", "assets/ui/zero.png"})
            fs::create_symlink("/dev/zero", dir / zero);
        fs::create_directories(dir / "assets/sounds/click.wav");
        fs::create_directories(dir / "assets/models/folder.glb");
        fs::create_directories(dir / "scenes/Level1.toml");
        std::ofstream(dir / "assets/ui/huge.png", std::ios::binary) << pngDeclaring(16000);
        // Whole pages, every check of the container passes; one byte of the
        // sound is changed, so it is not the shipped file.
        fs::copy_file(real / "assets/sounds/music_menu.ogg", dir / "assets/sounds/crafted.ogg");
        std::fstream ogg(dir / "assets/sounds/crafted.ogg", std::ios::in | std::ios::out | std::ios::binary);
        ogg.seekp(static_cast<std::streamoff>(fs::file_size(dir / "assets/sounds/crafted.ogg") / 2));
        ogg.put('\x5a');
        ogg.close();
        std::ofstream(dir / "assets/sounds/clips.toml") << "[clips]\n"
                                                           "good = \"assets/sounds/good.wav\"\n"
                                                           "folder = \"assets/sounds/click.wav\"\n"
                                                           "fifo = \"assets/sounds/fifo.wav\"\n"
                                                           "zero = \"assets/sounds/zero.wav\"\n"
                                                           "escape = \"../../../../dev/zero\"\n"
                                                           "crafted = \"assets/sounds/crafted.ogg\"\n";
        std::ofstream(dir / "assets/models/clips.toml") << "[default.clips]\nSwim = \"Swim\"\n";
    }
    void TearDown() override { fs::remove_all(dir); }
    void fifo(const char* name) { ASSERT_EQ(::mkfifo((dir / name).c_str(), 0600), 0) << name; }
    test::TestEngine engine() { return test::TestEngine({.withGameScripts = false, .dataDir = dir.string()}); }

    fs::path dir;
};

TEST_F(HostileAssets, EachSoundIsOneLineAndPlaysSilence) {
    test::TestEngine t = engine();
    std::string scene;
    for (const char* clip : {"good", "folder", "fifo", "zero", "escape", "crafted"})
        scene += fmt::format("[[object]]\nname = \"{}\"\ncomponents = [{{ type = \"AudioSource\", clip = \"{}\" }}]\n",
                             clip, clip);
    t.loadText(scene);
    EXPECT_EQ(t.linesContaining("plays silence"), 5) << ::testing::PrintToString(t.logLines());
    for (const char* line : {"of folder: assets/sounds/click.wav is a folder, not a file: it plays silence",
                             "of fifo: assets/sounds/fifo.wav is not a regular file (a FIFO, a device or a socket)",
                             "of zero: assets/sounds/zero.wav is not a regular file",
                             "of escape: ../../../../dev/zero is outside the data folder",
                             "of crafted: assets/sounds/crafted.ogg is not the file this build shipped"})
        EXPECT_EQ(t.linesContaining(line), 1) << line << "\n" << ::testing::PrintToString(t.logLines());
    EXPECT_NE(t->audio().sounds().sound("good"), nullptr);
}

TEST_F(HostileAssets, EachModelIsOneLineAndACubeStandsIn) {
    test::TestEngine t = engine();
    std::string scene;
    for (const char* file : {"fish", "folder", "fifo", "zero", "../../../../dev/zero"})
        scene += fmt::format(
            "[[object]]\nname = \"{}\"\ncomponents = [{{ type = \"MeshRenderer\", mesh = "
            "\"assets/models/{}.glb\" }}]\n",
            file[0] == '.' ? "escape" : file, file);
    t.loadText(scene, "Pond");
    EXPECT_EQ(t.linesContaining("a cube stands in"), 4) << ::testing::PrintToString(t.logLines());
    for (
        const char* line :
        {"Pond: folder: MeshRenderer.mesh \"assets/models/folder.glb\" does not load (the file is a folder, not a file)",
         "Pond: fifo: MeshRenderer.mesh \"assets/models/fifo.glb\" does not load (the file is not a regular file",
         "Pond: zero: MeshRenderer.mesh \"assets/models/zero.glb\" does not load (the file is not a regular file",
         "does not load (the file is outside the data folder)"})
        EXPECT_EQ(t.linesContaining(line), 1) << line << "\n" << ::testing::PrintToString(t.logLines());
}

TEST_F(HostileAssets, EachSpriteIsOneLineAndAStandInIsDrawn) {
    test::TestEngine t = engine();
    std::string scene = "[[object]]\nname = \"Canvas\"\n";
    for (const char* sprite : {"button_play", "huge", "fifo", "zero", "../../../../../dev/zero"})
        scene += fmt::format(
            "[[object]]\nparent = \"Canvas\"\nname = \"{}\"\ncomponents = [{{ type = \"Image\", "
            "sprite = \"{}\" }}]\n",
            sprite[0] == '.' ? "escape" : sprite, sprite);
    t.loadText(scene);
    EXPECT_EQ(t.linesContaining("stand-in"), 4) << ::testing::PrintToString(t.logLines());
    for (const char* line : {"assets/ui/huge.png is 16000x16000 pixels, past the 4096 a side the game draws",
                             "assets/ui/fifo.png is not a regular file", "assets/ui/zero.png is not a regular file",
                             "dev/zero.png is outside the data folder"})
        EXPECT_EQ(t.linesContaining(line), 1) << line << "\n" << ::testing::PrintToString(t.logLines());
}

// A folder named like a scene once loaded as an empty scene; a FIFO in a
// scene's place blocked the load for ever.
TEST_F(HostileAssets, AFolderOrAFifoInASceneFilesPlaceIsNotLoaded) {
    test::TestEngine t = engine();
    for (const char* name : {"Level1", "Fifo"}) {
        const Status st = t->scenes().loadNow(name);
        ASSERT_FALSE(st) << name;
        EXPECT_NE(st.error().find(fmt::format("scenes/{}.toml: the scene file is", name)), std::string::npos)
            << st.error();
    }
    EXPECT_NE(t->scenes().loadNow("Level1").error().find("is a folder, not a file"), std::string::npos);
    EXPECT_NE(t->scenes().loadNow("Fifo").error().find("is not a regular file"), std::string::npos);
}

TEST_F(HostileAssets, ASettingsFileThatIsAFifoOrAFolderIsAnError) {
    fifo("settings.toml");
    Settings s;
    const Status st = s.loadDataFile(dir.string(), "settings.toml");
    ASSERT_FALSE(st);
    EXPECT_NE(st.error().find("settings.toml: cannot be read (it is not a regular file"), std::string::npos)
        << st.error();
    EXPECT_FALSE(s.loadFile((dir / "scenes/Level1.toml").string()));
    EXPECT_FALSE(s.loadFile((dir / "settings.toml").string()));
    EXPECT_TRUE(s.loadDataFile(dir.string(), "no_such.toml"));
}

}  // namespace
}  // namespace tb
